/*
 * Replaces httplib's handling of an accepted socket with one that counts connections and times the
 * request head. Each socket runs on its own thread through process_and_close_socket: Admit counts
 * it in, WaitForRequest bounds the idle time, and process_request reads through a ConnectionStream
 * that carries the head's deadline. The pre-routing handler finds that stream through a
 * thread-local pointer and lifts the deadline once the head is parsed. The counters are shared by
 * all connection threads and guarded by mutex_; an admitted connection must be matched by one
 * Leave.
 */
#include "platform/net/guarded_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <memory>
#include <optional>

namespace gw {

namespace {

using Clock = std::chrono::steady_clock;

Clock::duration Seconds(double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); }

// For example 1 s and 500000 us give 1500; a remainder below a millisecond is dropped.
int Milliseconds(time_t sec, time_t usec) { return static_cast<int>(sec * 1000 + usec / 1000); }

// One thread per connection, joined at shutdown; finished ones are let go as new ones come.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    // Joins finished workers before adding the new one. `done` is set after fn returns, so such a
    // join waits only for the thread to exit and does not hold up accepting.
    void enqueue(std::function<void()> fn) override {
        std::erase_if(threads_, [](Worker& w) {
            if (!*w.done) return false;
            w.thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([fn = std::move(fn), done] {
            fn();
            *done = true;
        });
        threads_.push_back(Worker{std::move(thread), std::move(done)});
    }
    void shutdown() override {
        // Also waits for workers still serving, as a joinable std::thread must not be destroyed.
        for (Worker& w : threads_) w.thread.join();
        threads_.clear();
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::list<Worker> threads_;  // touched by the accepting thread only
};

void Address(const sockaddr_storage& at, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (at.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(at);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (at.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(at);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// One connection's socket as httplib reads and writes it, with the head's deadline on reads.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(socket_t sock, int readMs, int writeMs) : sock_(sock), readMs_(readMs), writeMs_(writeMs) {}

    void HeadDueBy(Clock::time_point deadline) { headDeadline_ = deadline; }
    void HeadArrived() { headDeadline_.reset(); }
    bool headPending() const { return headDeadline_.has_value(); }

    bool is_readable() const override {
        // Bytes already in buffer_ count as readable without a poll, which would only see what the
        // kernel still holds.
        if (next_ < end_) return true;
        int wait = readMs_;
        if (headDeadline_) {
            // The wait is the shorter of the two limits: with a read time-out of 1000 ms and 300
            // ms left for the head, it polls for 300. Each new read gets a smaller share, so
            // trickled bytes cannot extend the deadline.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*headDeadline_ - Clock::now()).count();
            if (left <= 0) return false;
            wait = std::min<int>(wait, static_cast<int>(left));
        }
        return Ready(POLLIN, wait);
    }
    bool is_writable() const override { return Ready(POLLOUT, writeMs_); }

    // Refills buffer_ only when it is used up, then hands out at most what is there, so a read may
    // return less than `size`. A recv of 0, the peer's orderly close, is passed on as 0; a
    // time-out gives -1.
    ssize_t read(char* ptr, size_t size) override {
        if (next_ == end_) {
            if (!is_readable()) return -1;
            ssize_t n;
            do n = recv(sock_, buffer_, sizeof buffer_, 0);
            while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            next_ = 0;
            end_ = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, end_ - next_);
        std::memcpy(ptr, buffer_ + next_, n);
        next_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // would by default end the process.
        do n = send(sock_, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage at{};
        socklen_t size = sizeof at;
        if (getpeername(sock_, reinterpret_cast<sockaddr*>(&at), &size) == 0) Address(at, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage at{};
        socklen_t size = sizeof at;
        if (getsockname(sock_, reinterpret_cast<sockaddr*>(&at), &size) == 0) Address(at, ip, port);
    }
    socket_t socket() const override { return sock_; }

private:
    bool Ready(short events, int ms) const {
        pollfd p{sock_, events, 0};
        int r;
        do r = poll(&p, 1, ms);
        while (r < 0 && errno == EINTR);
        // A hang-up or socket error counts as ready, so the recv or send that follows reports it
        // at once.
        return r > 0 && !(p.revents & POLLNVAL) && (p.revents & (events | POLLHUP | POLLERR));
    }

    socket_t sock_;
    int readMs_, writeMs_;
    std::optional<Clock::time_point> headDeadline_;
    char buffer_[4096];
    size_t next_ = 0, end_ = 0;
};

// Set only while this thread serves a connection; it works because a connection stays on one
// thread.
thread_local ConnectionStream* currentStream = nullptr;

}  // namespace

GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits) : limits_(limits) {
    new_task_queue = [] { return new ThreadPerConnection; };
    // Unhandled lets normal routing go on. From here the body and the answer are bound by the
    // plain time-outs only.
    set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        if (currentStream) currentStream->HeadArrived();
        return HandlerResponse::Unhandled;
    });
}

bool GuardedHttpServer::Serve() {
    // A second listen on a listening socket changes its backlog.
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, SOMAXCONN);
    return listen_after_bind();
}

bool GuardedHttpServer::Admit(const std::string& client) {
    std::lock_guard lock(mutex_);
    // operator[] creates a zero entry for a new client; a refusal erases it again, so the map
    // holds only clients with open connections.
    int& fromClient = perClient_[client];
    if (open_ >= limits_.maxConnections || fromClient >= limits_.maxPerClient) {
        if (fromClient == 0) perClient_.erase(client);
        return false;
    }
    ++fromClient;
    ++open_;
    return true;
}

void GuardedHttpServer::Leave(const std::string& client) {
    std::lock_guard lock(mutex_);
    --open_;
    if (--perClient_[client] == 0) perClient_.erase(client);
}

bool GuardedHttpServer::WaitForRequest(socket_t sock) const {
    // In short slices, so that a stopped server lets its idle connections go at once.
    const auto until = Clock::now() + Seconds(limits_.idleSeconds);
    // With idleSeconds 1 this makes about 20 polls of 50 ms, and a stop is noticed within one of
    // them.
    while (svr_sock_ != INVALID_SOCKET && Clock::now() < until) {
        pollfd p{sock, POLLIN, 0};
        const int r = poll(&p, 1, 50);
        if (r < 0 && errno != EINTR) return false;
        if (r > 0) return (p.revents & POLLIN) != 0;
    }
    return false;
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    ConnectionStream stream(sock, Milliseconds(read_timeout_sec_, read_timeout_usec_),
                            Milliseconds(write_timeout_sec_, write_timeout_usec_));
    std::string client;
    int port = 0;
    stream.get_remote_ip_and_port(client, port);
    bool served = false;
    if (Admit(client)) {
        currentStream = &stream;
        served = true;
        // The last permitted request is served with left == 1, which tells process_request to
        // close afterwards.
        for (size_t left = keep_alive_max_count_; left > 0 && WaitForRequest(sock); --left) {
            // The head's clock starts when the first bytes are there, so idle time does not use it
            // up.
            stream.HeadDueBy(Clock::now() + Seconds(limits_.headerSeconds));
            bool closed = false;
            served = process_request(stream, left == 1 || svr_sock_ == INVALID_SOCKET, closed, nullptr);
            // A head that never reached the routes (cut off, or malformed) was answered with an
            // error; what follows on the connection cannot be trusted to start a request.
            if (!served || closed || stream.headPending()) break;
        }
        currentStream = nullptr;
        Leave(client);
    }
    // Reached by refused connections too: they get no answer, just the close.
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return served;
}

}  // namespace gw
