#pragma once

#include <curl/curl.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zorvath::testing {

// Stands in for the player's browser: fetches a page the game opened, following the service's redirects
// back to the game, on a thread of its own as a real browser would.
class TestBrowser {
public:
    struct Page {
        std::string url;  // where the visit ended
        long status = 0;
        std::string body;
    };

    ~TestBrowser() {
        for (auto& t : threads_) t.join();
    }

    void visit(const std::string& url) {
        threads_.emplace_back([this, url] {
            Page page;
            CURL* curl = curl_easy_init();
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 20000L);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* out) {
                static_cast<std::string*>(out)->append(d, s * n);
                return s * n;
            });
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &page.body);
            if (curl_easy_perform(curl) == CURLE_OK) {
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &page.status);
                char* last = nullptr;
                curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &last);
                if (last) page.url = last;
            }
            curl_easy_cleanup(curl);
            std::lock_guard lock(mutex_);
            pages_.push_back(std::move(page));
        });
    }

    std::vector<Page> pages() const {
        std::lock_guard lock(mutex_);
        return pages_;
    }

    // The pages of the first `n` visits once they have ended (the game may be done before the browser is).
    std::vector<Page> waitForPages(size_t n) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pages().size() < n && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return pages();
    }

private:
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;
    std::vector<Page> pages_;
};

}  // namespace zorvath::testing
