#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zorvath::engine {

// Where the browser comes back to after a login in the system's browser: a listener on 127.0.0.1 on a
// port the system picks, waiting for one visit of its callback path.
class LoopbackRedirect {
    struct Listener;
    struct Exchange;

public:
    // The browser's visit, its connection held open for the answer.
    class Visit {
    public:
        Visit(std::shared_ptr<Listener> listener, std::shared_ptr<Exchange> exchange);
        ~Visit();
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;
        const std::map<std::string, std::string>& query() const;
        // Sends a small page to the browser and closes the connection.
        void answer(int status, const std::string& message);

    private:
        std::shared_ptr<Listener> listener_;
        std::shared_ptr<Exchange> exchange_;
    };

    // Null when no port could be had; `error` then says why.
    static std::unique_ptr<LoopbackRedirect> open(std::string& error);
    ~LoopbackRedirect();
    LoopbackRedirect(const LoopbackRedirect&) = delete;
    LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;

    // "http://127.0.0.1:<port>/callback"
    std::string redirectUri() const;
    // The first visit of the callback path within `timeoutMs` of wall time; other paths are answered
    // "not found" and waiting goes on. Empty on timeout or when `stopping` turns true.
    std::unique_ptr<Visit> wait(double timeoutMs, const std::atomic<bool>& stopping);

private:
    explicit LoopbackRedirect(std::shared_ptr<Listener> listener) : listener_(std::move(listener)) {}
    std::shared_ptr<Listener> listener_;
};

}  // namespace zorvath::engine
