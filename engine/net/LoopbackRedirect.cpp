/*
 * Waits on a local TCP port for the browser to come back from a login and hands over the query it
 * brings. open() binds the port, redirectUri() gives the address to send the browser to, and
 * wait() takes connections one at a time until one asks for the callback path. That connection is
 * returned still open, so the caller can answer it once the outcome is known. Other visitors get
 * an error page and the wait goes on.
 */
#include "engine/net/LoopbackRedirect.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/net/UrlCodec.h"

namespace zorvath::engine {

namespace {

constexpr const char* kCallbackPath = "/callback";
// While no one connects, wait() notices the stopping flag within about this time.
constexpr int kPollSliceMs = 50;
// A visitor that opens a connection and sends nothing must not hold the login up for long.
constexpr int kRequestReadMs = 2000;
// Tested before each read, so the last read can go past it by less than one buffer.
constexpr size_t kMaxRequestHead = 16384;

using Clock = std::chrono::steady_clock;

// The request line and headers of one connection, or empty when they do not come in time.
std::string readRequestHead(int fd) {
    std::string head;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kRequestReadMs);
    // TCP may split the head anywhere. The whole text is searched each time, so a blank line cut
    // in two by separate reads is still found.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
        // One deadline covers all the reads: after 1500 ms of slow data the next poll waits at
        // most 500 ms, not another 2000.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return {};
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) return {};
        char buffer[2048];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return {};
        head.append(buffer, static_cast<size_t>(n));
    }
    return head;
}

void sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error result, where SIGPIPE would by default end the process.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

std::string statusLine(int status) {
    switch (status) {
        case 200: return "200 OK";
        case 400: return "400 Bad Request";
        case 404: return "404 Not Found";
        default: return std::to_string(status) + " Error";
    }
}

void sendPage(int fd, int status, const std::string& message) {
    const std::string body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Zorvath</title></head>"
                             "<body><p>" + message + "</p></body></html>";
    sendAll(fd, "HTTP/1.1 " + statusLine(status) +
                    "\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body);
}

}  // namespace

// Closes the connection of a visit that was dropped without an answer.
LoopbackRedirect::Visit::~Visit() {
    if (fd_ >= 0) close(fd_);
}

void LoopbackRedirect::Visit::answer(int status, const std::string& message) {
    if (fd_ < 0) return;
    sendPage(fd_, status, message);
    close(fd_);
    // Marks the visit as answered: a second answer does nothing, and the destructor does not close
    // a number the system may have given to another file.
    fd_ = -1;
}

std::unique_ptr<LoopbackRedirect> LoopbackRedirect::open(std::string& error) {
    // SOCK_CLOEXEC keeps programs started by this process from inheriting the socket and holding
    // the port open.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("no socket for the login's answer: ") + std::strerror(errno);
        return nullptr;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one; getsockname() below reads back which it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The message is built before close(), which could overwrite errno.
        error = std::string("no port for the login's answer: ") + std::strerror(errno);
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<LoopbackRedirect>(new LoopbackRedirect(fd, ntohs(address.sin_port)));
}

LoopbackRedirect::~LoopbackRedirect() { close(fd_); }

std::string LoopbackRedirect::redirectUri() const {
    // The number is used and not "localhost", which may resolve to an IPv6 address where this IPv4
    // socket does not listen.
    return "http://127.0.0.1:" + std::to_string(port_) + kCallbackPath;
}

std::unique_ptr<LoopbackRedirect::Visit> LoopbackRedirect::wait(double timeoutMs, const std::atomic<bool>& stopping) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long long>(timeoutMs));
    while (!stopping && Clock::now() < deadline) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, kPollSliceMs) <= 0) continue;
        const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        const std::string head = readRequestHead(client);
        // "GET /callback?code=...&state=... HTTP/1.1"
        const size_t space = head.find(' ');
        // For "GET /callback?code=1 HTTP/1.1" the spaces are at 3 and 20, which makes the target
        // the 16 characters between them. An empty head has no space and is turned away below.
        const size_t end = space == std::string::npos ? space : head.find(' ', space + 1);
        if (head.rfind("GET ", 0) != 0 || end == std::string::npos) {
            sendPage(client, 400, "This address only takes the answer of a Zorvath login.");
            close(client);
            continue;
        }
        const std::string target = head.substr(space + 1, end - space - 1);
        const size_t question = target.find('?');
        // Without a '?' the whole target is compared. A browser's own request for an icon ends
        // here with a 404 and does not end the wait.
        if (target.substr(0, question) != kCallbackPath) {
            sendPage(client, 404, "Not found.");
            close(client);
            continue;
        }
        // The visit now owns the connection and closes it. A callback without a query gives an
        // empty map.
        return std::make_unique<Visit>(
            client, question == std::string::npos ? std::map<std::string, std::string>{}
                                                  : parseQuery(std::string_view(target).substr(question + 1)));
    }
    return nullptr;
}

}  // namespace zorvath::engine
