#include "engine/net/LoopbackRedirect.h"

#include <httplib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/net/UrlCodec.h"

namespace zorvath::engine {

namespace {

constexpr const char* kCallbackPath = "/callback";
constexpr const char* kLoopback = "127.0.0.1";
constexpr auto kPollSlice = std::chrono::milliseconds(50);
// A visitor that opens a connection and sends nothing must not hold the login up for long.
constexpr int kRequestReadSeconds = 2;
// The callback waits for the game's answer while the browser may ask for other pages.
constexpr size_t kServingThreads = 4;

using Clock = std::chrono::steady_clock;

void page(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Zorvath</title></head>"
                    "<body><p>" + message + "</p></body></html>",
                    "text/html; charset=utf-8");
}

}  // namespace

struct LoopbackRedirect::Exchange {
    std::map<std::string, std::string> query;
    bool settled = false;  // answered, or given up by the game
    int status = 0;
    std::string message;
};

struct LoopbackRedirect::Listener {
    httplib::Server server;
    int port = 0;
    std::thread serving;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Exchange>> arrived;
    bool closing = false;
    std::atomic<bool> served{false};  // the serving loop has ended

    // Runs on a serving thread: hands the visit over and holds the connection until the game answers.
    void takeCallback(const httplib::Request& req, httplib::Response& res) {
        auto exchange = std::make_shared<Exchange>();
        // The query as the game's codec reads it everywhere (the library's own splitting keeps only the last
        // piece of "a=b=c").
        const size_t question = req.target.find('?');
        if (question != std::string::npos) exchange->query = parseQuery(std::string_view(req.target).substr(question + 1));
        res.status = 500;  // unless the game answers
        std::unique_lock lock(mutex);
        if (closing) return;
        arrived.push_back(exchange);
        changed.notify_all();
        changed.wait(lock, [&] { return exchange->settled || closing; });
        if (exchange->status != 0) page(res, exchange->status, exchange->message);
    }

    void close() {
        {
            std::lock_guard lock(mutex);
            closing = true;
        }
        changed.notify_all();
        server.stop();
        if (serving.joinable()) serving.join();
    }
};

LoopbackRedirect::Visit::Visit(std::shared_ptr<Listener> listener, std::shared_ptr<Exchange> exchange)
    : listener_(std::move(listener)), exchange_(std::move(exchange)) {}

LoopbackRedirect::Visit::~Visit() {
    std::lock_guard lock(listener_->mutex);
    exchange_->settled = true;
    listener_->changed.notify_all();
}

const std::map<std::string, std::string>& LoopbackRedirect::Visit::query() const { return exchange_->query; }

void LoopbackRedirect::Visit::answer(int status, const std::string& message) {
    std::lock_guard lock(listener_->mutex);
    if (exchange_->settled) return;
    exchange_->settled = true;
    exchange_->status = status;
    exchange_->message = message;
    listener_->changed.notify_all();
}

std::unique_ptr<LoopbackRedirect> LoopbackRedirect::open(std::string& error) {
    auto listener = std::make_shared<Listener>();
    httplib::Server& server = listener->server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kServingThreads); };
    server.set_read_timeout(kRequestReadSeconds, 0);
    server.set_keep_alive_max_count(1);
    server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "GET") return httplib::Server::HandlerResponse::Unhandled;
        page(res, 400, "This address only takes the answer of a Zorvath login.");
        return httplib::Server::HandlerResponse::Handled;
    });
    server.Get(kCallbackPath, [raw = listener.get()](const httplib::Request& req, httplib::Response& res) {
        raw->takeCallback(req, res);
    });
    // Requests the library turns down itself, and pages that are not the callback.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        if (res.status == 404) {
            page(res, 404, "Not found.");
        } else if (res.status == 400) {
            page(res, 400, "This address only takes the answer of a Zorvath login.");
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
    listener->port = server.bind_to_any_port(kLoopback);
    if (listener->port <= 0) {
        error = std::string("no port for the login's answer: ") + std::strerror(errno);
        return nullptr;
    }
    listener->serving = std::thread([raw = listener.get()] {
        raw->server.listen_after_bind();
        raw->served = true;
    });
    // The library's stop() does nothing before its loop has started, which would leave close() joining a
    // thread that never ends.
    while (!server.is_running() && !listener->served) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::unique_ptr<LoopbackRedirect>(new LoopbackRedirect(std::move(listener)));
}

LoopbackRedirect::~LoopbackRedirect() { listener_->close(); }

std::string LoopbackRedirect::redirectUri() const {
    return "http://" + std::string(kLoopback) + ":" + std::to_string(listener_->port) + kCallbackPath;
}

std::unique_ptr<LoopbackRedirect::Visit> LoopbackRedirect::wait(double timeoutMs, const std::atomic<bool>& stopping) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long long>(timeoutMs));
    std::unique_lock lock(listener_->mutex);
    while (!stopping) {
        if (!listener_->arrived.empty()) {
            auto exchange = std::move(listener_->arrived.front());
            listener_->arrived.pop_front();
            return std::make_unique<Visit>(listener_, std::move(exchange));
        }
        const auto now = Clock::now();
        if (now >= deadline) break;
        listener_->changed.wait_for(lock, std::min<Clock::duration>(kPollSlice, deadline - now));
    }
    return nullptr;
}

}  // namespace zorvath::engine
