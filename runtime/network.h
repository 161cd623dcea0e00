#pragma once

#include <netinet/in.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

// Fixed text buffers shared by the receiver, the command effector and the
// offline replay driver. Every formatter writes into them with a bound.
class StringBuffer {
 public:
  // A datagram is read into kSize bytes: at most kSize - 1 characters.
  static constexpr std::size_t kSize = 8192;
  // A line of a recording holds a whole datagram after its channel name
  // ("[Watch]" the longest), with room left for a label before the channel.
  static constexpr std::size_t kLineSize = kSize + 64;

  StringBuffer() {}
  ~StringBuffer() {}

  static char recvbuf[kSize];  // the datagram being parsed (receiver thread)
  static char cmdbuf[kSize];   // the text of the command being sent
  static char matbuf[kLineSize];  // the line buffer of the offline replay driver
  static char saybuf[kSize];
  static char msgbuf[kSize];
};

// One UDP socket towards the server. The server answers the init message from
// a port of its own; `serv_addr` starts at the well-known port and is moved to
// the server's port by the first reply. The port is kept apart in an atomic,
// because the receiver thread adopts it while another thread may be sending.
class Socket {
 public:
  int socketfd = -1;
  sockaddr_in serv_addr{};  // destination of every send (address and initial port)

  // The server's port, learnt from its reply to the init: until then only a
  // datagram from the server's address that reads as the reply is taken,
  // and the port of a reply that registers the player is adopted. A refusal
  // (an error reply) or a reply of the kind not asked for is taken only from
  // the port the init went to, where the server refuses; the reply asked
  // for (see `reconnecting`) from any port, as the server registers from a
  // new one. Any other datagram is counted in ignored_before_reply and
  // dropped, so that a stray sender cannot become "the server" for the rest
  // of the match or end the start-up.
  std::atomic<std::uint16_t> serv_port{0};  // network order
  std::atomic<bool> peer_known{false};
  std::atomic<int> ignored_before_reply{0};
  // The player asked to reconnect rather than to be registered anew: the
  // reply that registers it is a reconnect reply. Set before the init goes
  // out, by the thread that sends it.
  bool reconnecting = false;

  // Destination of the next send: the server's address and current port.
  sockaddr_in Destination() const;
};

// Why init_connection gave no socket.
enum class ConnectError {
  kNone,
  kPort,    // the port is not 1 to 65535
  kHost,    // the host name does not resolve to an IPv4 address
  kSocket,  // the system refused the socket or its local port
};

class Network {
 public:
  static Socket* sock;

  // Resolves `host` once (dotted IPv4 text is used unchanged), opens an IPv4
  // UDP socket bound to any local port, and aims it at host:port. Null on any
  // failure, with the reason in `why` when given.
  static Socket* init_connection(const char* host, int port, ConnectError* why = nullptr);

  // Opens an IPv4 UDP socket bound to any local port and aims it at `to`, an
  // address already resolved, so that nothing waits on a name service. Null
  // when the system gives no socket.
  static Socket* open_connection(const sockaddr_in& to);

  // Sends `text` and its terminating zero as one datagram. 0 when every byte
  // went out (or, without sending, when an argument is null), -1 otherwise.
  // The send listener, when one is set, is shown each text that went out on
  // the player's socket (`s` is `sock`), once it went out; with no socket
  // at all (the offline replay) every text, as if sent. A send that failed,
  // or one from another socket (the init port's probe), is not shown.
  static int send_message(const char* text, Socket* s);

  // The one listener to the texts the player sent (null: none), e.g. to
  // record them or to see what a replay would send. It is called in the
  // sending thread and must neither block nor allocate.
  using SendListener = void (*)(const char* text);
  static void SetSendListener(SendListener listener);

  // Receives one datagram into `buf` of `size` bytes, cut to size - 1 bytes
  // and always zero-terminated. Datagrams from anyone but the server, and
  // empty ones (the server never sends one), are dropped and the receive goes
  // on; an interrupted call is retried. 1 for a datagram, 0 when the receive
  // would block or the socket was shut down, -1 for any other error.
  static int receive_message(char* buf, Socket* s, std::size_t size = StringBuffer::kSize);

  // Like receive_message, without waiting: 1 for a datagram of the server
  // that was already queued, 0 when none is (foreign datagrams on the way
  // are dropped, a bounded number of them), -1 when the socket was shut down
  // or failed.
  static int receive_queued(char* buf, Socket* s, std::size_t size = StringBuffer::kSize);

  // Waits about `timeout_ms` milliseconds (one second by default, in tries of
  // at most 100 ms) for a datagram; 1 when one arrived, else 0.
  static int wait_message(char* buf, Socket* s, std::size_t size = StringBuffer::kSize,
                          int timeout_ms = 1000);

  // Blocks until a datagram waits on the socket (the server's or anyone's),
  // or the socket was shut down or failed; takes nothing from it. False when
  // the wait itself failed.
  static bool wait_readable(Socket* s);

  // Whether a datagram waits on the socket, without waiting.
  static bool has_queued(Socket* s);

  // Whether a text reads as the server's reply to an init message: an init
  // reply with a side and a uniform number, a reconnect reply with a side, or
  // an error reply.
  static bool IsInitReply(const char* text);

  // What asking the server's init port showed (ask_init_port).
  enum class InitPortAnswer {
    kNone,      // no answer within the wait, or the question did not go out
    kAnswered,  // the init port answered, and nothing reached the player's socket
    kServed,    // the server sent the player's socket a datagram while it was asked
  };

  // Asks the server's init port `question` from a socket of its own, aimed
  // at `own`'s server address as resolved at the start (the init port), while
  // `own` stays open and is watched. The init port has `answer_wait_ms` to
  // answer; after its answer `own` is watched `watch_after_ms` longer. A
  // datagram of the server on `own`, or `served` (when given) turning true,
  // as for a datagram another thread took meanwhile, ends the wait at once;
  // so does an error on the probe (nothing listens at the init port: the
  // system refuses the question), with kNone.
  static InitPortAnswer ask_init_port(Socket* own, const char* question, int answer_wait_ms,
                                      int watch_after_ms, bool (*served)() = nullptr);

  // Closes the descriptor; the Socket itself is freed by its owner. Call it
  // only when no other thread uses the socket any more.
  static void close_connection(Socket* s);

  // Wakes a thread blocked in receive_message, which then returns 0 as for an
  // empty datagram; sends fail from then on. The descriptor stays open.
  static void shutdown_connection(Socket* s);
};
