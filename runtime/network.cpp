#include "runtime/network.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/field_param.h"

char StringBuffer::recvbuf[StringBuffer::kSize];
char StringBuffer::cmdbuf[StringBuffer::kSize];
char StringBuffer::matbuf[StringBuffer::kLineSize];
char StringBuffer::saybuf[StringBuffer::kSize];
char StringBuffer::msgbuf[StringBuffer::kSize];

Socket* Network::sock = nullptr;

namespace {

std::atomic<Network::SendListener> g_send_listener{nullptr};

// Outcome of one receive attempt.
enum class Received { kData, kEmpty, kForeign, kWouldBlock, kError };

// Resolves `host` to one IPv4 address; dotted text is taken as it stands.
bool resolveHost(const char* host, in_addr* out) {
  if (inet_pton(AF_INET, host, out) == 1) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* result = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &result) != 0 || result == nullptr) return false;
  bool found = false;
  for (const addrinfo* a = result; a != nullptr; a = a->ai_next) {
    if (a->ai_family == AF_INET && a->ai_addr != nullptr &&
        a->ai_addrlen >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
      *out = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr;
      found = true;
      break;
    }
  }
  freeaddrinfo(result);
  return found;
}

// Whether a reply registers the player: the reply to what the player asked
// for, an init reply to an init and a reconnect reply to a reconnect.
bool registers(const char* text, const Socket& s) {
  return s.reconnecting ? std::strncmp(text, "(reconnect ", 11) == 0
                        : std::strncmp(text, "(init ", 6) == 0;
}

// Receives one datagram into buf (size bytes, size >= 1). Only the server may
// speak to the player: its address is fixed at start-up and its port by its
// reply to the init (sent from the port that serves this player); anything
// else is dropped, and so is an empty datagram, which the server never sends.
Received receiveOnce(char* buf, std::size_t size, Socket* s, int flags) {
  sockaddr_in from{};
  socklen_t fromlen = sizeof(from);
  ssize_t n;
  do {
    fromlen = sizeof(from);
    n = recvfrom(s->socketfd, buf, size - 1, flags, reinterpret_cast<sockaddr*>(&from), &fromlen);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    buf[0] = '\0';
    if (errno == EAGAIN || errno == EWOULDBLOCK) return Received::kWouldBlock;
    std::fflush(stderr);
    return Received::kError;
  }
  // recvfrom never reports more than it was given room for: a longer
  // datagram is cut to size - 1 bytes.
  buf[n] = '\0';
  // A socket shut down by shutdown_connection reports an empty read without a
  // sender; it must end the receive rather than be dropped and read again.
  if (n == 0 && fromlen < static_cast<socklen_t>(sizeof(sockaddr_in))) return Received::kEmpty;
  const bool from_server_host = fromlen >= static_cast<socklen_t>(sizeof(sockaddr_in)) &&
                                from.sin_family == AF_INET &&
                                from.sin_addr.s_addr == s->serv_addr.sin_addr.s_addr;
  if (!from_server_host) {
    buf[0] = '\0';
    return Received::kForeign;
  }
  if (s->peer_known.load(std::memory_order_acquire)) {
    if (n == 0 || from.sin_port != s->serv_port.load(std::memory_order_acquire)) {
      buf[0] = '\0';
      return Received::kForeign;
    }
  } else {
    // The server refuses from the port the init went to and registers the
    // player from the port that will serve it: from any other port only the
    // reply that registers is taken, so no other sender on the server's
    // machine can end the start-up with a forged refusal.
    const bool from_init_port = from.sin_port == s->serv_addr.sin_port;
    if (n == 0 || !Network::IsInitReply(buf) || (!from_init_port && !registers(buf, *s))) {
      s->ignored_before_reply.fetch_add(1, std::memory_order_relaxed);
      buf[0] = '\0';
      return Received::kForeign;
    }
    // A refusal leaves the port alone: a new try goes to the init's port.
    if (std::strncmp(buf, "(error ", 7) != 0) {
      s->serv_port.store(from.sin_port, std::memory_order_release);
      s->peer_known.store(true, std::memory_order_release);
    }
  }
  return Received::kData;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

long long monotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

bool Network::IsInitReply(const char* text) {
  if (text == nullptr) return false;
  if (std::strncmp(text, "(error ", 7) == 0) return true;
  const char* p = nullptr;
  bool numbered = false;
  if (std::strncmp(text, "(init ", 6) == 0) {
    p = text + 6;
    numbered = true;
  } else if (std::strncmp(text, "(reconnect ", 11) == 0) {
    p = text + 11;
  } else {
    return false;
  }
  if ((*p != 'l' && *p != 'r') || p[1] != ' ') return false;
  if (!numbered) return true;
  p += 2;
  int number = 0;
  int digits = 0;
  for (; isDigit(*p) && digits < 3; ++p, ++digits) number = number * 10 + (*p - '0');
  return digits > 0 && number >= 1 && number <= FieldParam::kPlayers && *p == ' ';
}

sockaddr_in Socket::Destination() const {
  sockaddr_in to = serv_addr;
  to.sin_port = serv_port.load(std::memory_order_acquire);
  return to;
}

Socket* Network::init_connection(const char* host, int port, ConnectError* why) {
  ConnectError ignored = ConnectError::kNone;
  ConnectError& error = why != nullptr ? *why : ignored;
  error = ConnectError::kNone;
  if (port <= 0 || port > 65535) {
    error = ConnectError::kPort;
    return nullptr;
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  if (host == nullptr || !resolveHost(host, &to.sin_addr)) {
    error = ConnectError::kHost;
    return nullptr;
  }
  Socket* s = open_connection(to);
  if (s == nullptr) error = ConnectError::kSocket;
  return s;
}

Socket* Network::open_connection(const sockaddr_in& to) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return nullptr;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) < 0) {
    close(fd);
    return nullptr;
  }

  Socket* s = new Socket;
  s->socketfd = fd;
  s->serv_addr.sin_family = AF_INET;
  s->serv_addr.sin_addr = to.sin_addr;
  s->serv_addr.sin_port = to.sin_port;
  s->serv_port.store(s->serv_addr.sin_port);
  s->peer_known.store(false);
  return s;
}

void Network::SetSendListener(SendListener listener) { g_send_listener.store(listener); }

int Network::send_message(const char* text, Socket* s) {
  if (text == nullptr) return 0;
  // Only the player's own socket speaks for the player: the init port's
  // probe, from a socket of its own, is no text the player sent.
  const SendListener listener = s == sock ? g_send_listener.load(std::memory_order_acquire) : nullptr;
  if (s == nullptr) {
    if (listener != nullptr) listener(text);
    return 0;
  }
  const std::size_t len = strnlen(text, StringBuffer::kSize);
  if (len >= StringBuffer::kSize) return -1;  // not a text of ours: no terminator in bound
  const sockaddr_in to = s->Destination();
  ssize_t n;
  do {
    n = sendto(s->socketfd, text, len + 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
  } while (n < 0 && errno == EINTR);
  // A send the system refused did not happen: the listener never sees it.
  if (n != static_cast<ssize_t>(len + 1)) return -1;
  if (listener != nullptr) listener(text);
  return 0;
}

int Network::receive_message(char* buf, Socket* s, std::size_t size) {
  if (buf == nullptr || size == 0) return -1;
  buf[0] = '\0';
  if (s == nullptr) return -1;
  for (;;) {
    switch (receiveOnce(buf, size, s, 0)) {
      case Received::kData: return 1;
      case Received::kEmpty: return 0;
      case Received::kWouldBlock: return 0;
      case Received::kError: return -1;
      case Received::kForeign: break;  // dropped; wait for the server
    }
  }
}

int Network::receive_queued(char* buf, Socket* s, std::size_t size) {
  if (buf == nullptr || size == 0) return -1;
  buf[0] = '\0';
  if (s == nullptr) return -1;
  // A bounded number of foreign datagrams is dropped on the way: a stranger
  // that keeps sending cannot keep the caller from acting on what it has.
  constexpr int kForeignDropped = 64;
  for (int dropped = 0; dropped < kForeignDropped; ++dropped) {
    switch (receiveOnce(buf, size, s, MSG_DONTWAIT)) {
      case Received::kData: return 1;
      case Received::kWouldBlock: return 0;
      case Received::kEmpty:
      case Received::kError: return -1;
      case Received::kForeign: break;
    }
  }
  buf[0] = '\0';
  return 0;
}

int Network::wait_message(char* buf, Socket* s, std::size_t size, int timeout_ms) {
  if (buf == nullptr || size == 0 || s == nullptr) return 0;
  buf[0] = '\0';
  // In tries of at most 100 ms, measured on the monotonic clock so foreign
  // datagrams cannot stretch the wait.
  const long long deadline = monotonicMs() + timeout_ms;
  for (;;) {
    const long long left = deadline - monotonicMs();
    if (left <= 0) return 0;
    pollfd p{};
    p.fd = s->socketfd;
    p.events = POLLIN;
    const int ready = poll(&p, 1, static_cast<int>(left < 100 ? left : 100));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return 0;
    }
    if (ready == 0 || (p.revents & POLLIN) == 0) continue;
    switch (receiveOnce(buf, size, s, MSG_DONTWAIT)) {
      case Received::kData: return 1;
      case Received::kEmpty: return 0;
      case Received::kError: return 0;
      case Received::kWouldBlock:
      case Received::kForeign: break;
    }
  }
}

bool Network::wait_readable(Socket* s) {
  if (s == nullptr || s->socketfd < 0) return false;
  pollfd p{};
  p.fd = s->socketfd;
  p.events = POLLIN;
  for (;;) {
    p.revents = 0;
    const int ready = poll(&p, 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (p.revents & POLLNVAL) != 0) return false;
    // A shut-down socket reads as readable too: the receive then ends.
    if ((p.revents & (POLLIN | POLLHUP | POLLERR)) != 0) return true;
  }
}

bool Network::has_queued(Socket* s) {
  if (s == nullptr || s->socketfd < 0) return false;
  pollfd p{};
  p.fd = s->socketfd;
  p.events = POLLIN;
  int ready;
  do {
    ready = poll(&p, 1, 0);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && (p.revents & POLLIN) != 0;
}

Network::InitPortAnswer Network::ask_init_port(Socket* own, const char* question, int answer_wait_ms,
                                               int watch_after_ms, bool (*served)()) {
  if (own == nullptr) return InitPortAnswer::kNone;
  Socket* probe = open_connection(own->serv_addr);
  if (probe == nullptr) return InitPortAnswer::kNone;
  // Connected, so that the system tells the probe when nothing listens at
  // the init port any more (a server gone): that ends the wait at once.
  const bool aimed = connect(probe->socketfd, reinterpret_cast<const sockaddr*>(&probe->serv_addr),
                             sizeof probe->serv_addr) == 0;
  char buf[256];
  InitPortAnswer result = InitPortAnswer::kNone;
  bool answered = false;
  if (aimed && send_message(question, probe) == 0) {
    long long deadline = monotonicMs() + answer_wait_ms;
    pollfd fds[2] = {{own->socketfd, POLLIN, 0}, {probe->socketfd, POLLIN, 0}};
    for (;;) {
      if (served != nullptr && served()) {
        result = InitPortAnswer::kServed;
        break;
      }
      const long long left = deadline - monotonicMs();
      if (left <= 0) break;
      fds[0].revents = fds[1].revents = 0;
      const int ready = poll(fds, 2, static_cast<int>(left));
      if (ready < 0 && errno != EINTR) break;
      if (ready <= 0) continue;
      // The player's socket first: when both have something, the server
      // serves the player again, whatever it answered.
      if (fds[0].revents != 0) {
        const int got = receive_queued(buf, own, sizeof buf);
        if (got == 1) {
          result = InitPortAnswer::kServed;
          break;
        }
        if (got < 0) fds[0].fd = -1;  // nothing more to learn from it
      }
      if (fds[1].revents != 0) {
        // A probe in error (refused, shut down, no socket) gets no answer:
        // polled again it would only report the same, until the deadline.
        const bool failed = (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
        const int got = failed ? -1 : receive_queued(buf, probe, sizeof buf);
        if (got < 0) break;
        if (got == 1) {
          answered = true;
          fds[1].fd = -1;
          deadline = monotonicMs() + watch_after_ms;
        }
      }
    }
  }
  close_connection(probe);
  delete probe;
  if (result == InitPortAnswer::kNone && answered) result = InitPortAnswer::kAnswered;
  return result;
}

void Network::close_connection(Socket* s) {
  if (s == nullptr || s->socketfd < 0) return;
  close(s->socketfd);
  s->socketfd = -1;
}

void Network::shutdown_connection(Socket* s) {
  if (s == nullptr || s->socketfd < 0) return;
  shutdown(s->socketfd, SHUT_RDWR);
}
