/*
 * Gives tests a real HTTP endpoint on loopback, so the client under test goes through actual
 * sockets. A background thread accepts a connection, parses the request, records it and asks the
 * test's handler for an answer, which it then sends, withholds or repeats without end. The test's
 * thread reads the recorded requests as copies taken under a lock. Waiting for input is done in
 * short polls that watch a stop flag, which lets the destructor join the thread.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zorvath::testing {

// One request as the fake server read it. Header names are lower case.
struct FakeRequest {
    std::string method;
    // For "/me?x=1" the target keeps the whole text, path is "/me" and query is "x=1", without the
    // question mark.
    std::string target;  // path and query
    std::string path;
    std::string query;
    std::map<std::string, std::string> headers;
    std::string body;

    // The name must be given in lower case. An absent header and an empty one both give an empty
    // string.
    std::string header(const std::string& name) const {
        const auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

struct FakeAnswer {
    // Not explicit, so a handler can return a bare status or a braced list; the defaults describe
    // a 200 with an empty JSON body.
    FakeAnswer(int status = 200, std::string body = {}, std::string contentType = "application/json",
               std::vector<std::string> headers = {})
        : status(status), body(std::move(body)), contentType(std::move(contentType)), headers(std::move(headers)) {}

    int status;
    std::string body;
    std::string contentType;
    std::vector<std::string> headers;  // "Name: value"
    bool hang = false;                 // never answer; the connection stays open until the server stops
    bool endless = false;              // the body repeated without end, until the client goes or the server stops
};

// A small HTTP/1.1 server on 127.0.0.1 for tests, on a port of its own, one connection at a time.
class FakeHttpServer {
public:
    using Handler = std::function<FakeAnswer(const FakeRequest&)>;

    // Leaves the port at 0 so that the system picks a free one, then reads it back with
    // getsockname. The socket is listening before the constructor returns, so a client may connect
    // at once.
    explicit FakeHttpServer(Handler handler) : handler_(std::move(handler)) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 16) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // Without a working socket no test result would mean anything, so the process ends
            // here.
            std::abort();
        }
        port_ = ntohs(address.sin_port);
        // Started in the body, when all members are initialised, because the thread uses the mutex
        // and the lists declared after it.
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: the thread must have ended before its listening socket and the held
    // connections are closed, since it uses both without a lock.
    ~FakeHttpServer() {
        stop_ = true;
        thread_.join();
        for (int held : held_) close(held);
        close(fd_);
    }
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<FakeRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Matches the path exactly and ignores the query. It works on the copy from requests(), so no
    // lock is held while filtering.
    std::vector<FakeRequest> requestsTo(const std::string& path) const {
        std::vector<FakeRequest> out;
        for (const FakeRequest& r : requests())
            if (r.path == path) out.push_back(r);
        return out;
    }

private:
    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms limit makes the loop look at the stop flag even when no client comes.
            if (poll(&p, 1, 20) <= 0) continue;
            const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) handle(client);
        }
    }

    // Reads until `done` says the bytes so far are enough; false when the peer goes or the server stops.
    bool readUntil(int client, std::string& bytes, const std::function<bool()>& done) {
        // The condition is tested before the first wait: a body may have arrived complete with the
        // head, and polling for more would then wait for bytes that never come.
        while (!done()) {
            if (stop_) return false;
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buffer[65536];
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    // False when the peer has gone.
    static bool sendAll(int client, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // send may take only part of the bytes, so the loop continues from the offset.
            // MSG_NOSIGNAL turns a vanished client into an error return; the default SIGPIPE would
            // end the test process.
            const ssize_t n = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    void handle(int client) {
        std::string bytes;
        if (!readUntil(client, bytes, [&] { return bytes.find("\r\n\r\n") != std::string::npos; })) {
            close(client);
            return;
        }
        const size_t headEnd = bytes.find("\r\n\r\n");
        FakeRequest request;
        std::string head = bytes.substr(0, headEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        // In "GET /me?x=1 HTTP/1.1" the spaces are at 3 and 11, so the target is the 7 characters
        // from position 4.
        const size_t s1 = first.find(' '), s2 = first.find(' ', s1 + 1);
        request.method = first.substr(0, s1);
        request.target = first.substr(s1 + 1, s2 - s1 - 1);
        const size_t q = request.target.find('?');
        request.path = request.target.substr(0, q);
        request.query = q == std::string::npos ? "" : request.target.substr(q + 1);
        // The head was cut before its blank line, so the last header has no line end after it;
        // lineEnd then becomes npos and the loop stops after that line.
        while (lineEnd != std::string::npos) {
            const size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            // Spaces after the colon are skipped, and a repeated header keeps its last value.
            request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        // A client that sends this header may hold back its body until it gets the interim answer.
        if (request.header("expect") == "100-continue") sendAll(client, "HTTP/1.1 100 Continue\r\n\r\n");
        // The body's length comes from Content-Length alone; without that header the body is taken
        // as empty.
        const size_t length = request.header("content-length").empty()
                                  ? 0
                                  : static_cast<size_t>(std::stoul(request.header("content-length")));
        // The read that found the end of the head may have brought in the start of the body, which
        // is kept here.
        std::string body = bytes.substr(headEnd + 4);
        if (!readUntil(client, body, [&] { return body.size() >= length; })) {
            close(client);
            return;
        }
        request.body = body.substr(0, length);
        {
            // Recorded before the handler runs, so a request that is left hanging still shows up
            // in requests(). The lock is released first, which lets a handler call requests()
            // itself.
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        const FakeAnswer answer = handler_(request);
        if (answer.hang) {
            held_.push_back(client);
            return;
        }
        std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " Fake\r\nConnection: close\r\n";
        if (!answer.body.empty() || answer.status != 302) out += "Content-Type: " + answer.contentType + "\r\n";
        for (const std::string& h : answer.headers) out += h + "\r\n";
        if (answer.endless) {
            // No Content-Length is sent, so the client cannot tell where the body ends. The first
            // pass sends the head, and each later one sends the body again.
            out += "\r\n";
            while (!stop_ && sendAll(client, out)) out = answer.body;
            close(client);
            return;
        }
        out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body;
        sendAll(client, out);
        close(client);
    }

    Handler handler_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<FakeRequest> requests_;
    std::vector<int> held_;
};

// An address on loopback where nothing listens: a service that is down.
inline std::string DeadAddress() {
    // Binds to a port chosen by the system to learn a free number, then closes the socket without
    // ever listening on it.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

}  // namespace zorvath::testing
