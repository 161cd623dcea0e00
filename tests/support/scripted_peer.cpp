/*
 * Plays the simulation server over UDP on the loopback address with three sockets and a wake pipe.
 * Setters and waits lock mu_, and a background thread started by Start runs run(). That loop plays
 * each script step that is due, then polls the sockets. receiveFrom records every datagram and
 * handles the init handshake: it learns the player's address, refuses or answers, and starts the
 * script. Stop wakes the thread through the pipe, joins it, and closes every descriptor.
 */
#include "tests/support/scripted_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

// Binding port 0 lets the system choose a free port, and getsockname reads back the one it chose.
int OpenLoopbackSocket(sockaddr_in* address) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) < 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) < 0) {
    close(fd);
    return -1;
  }
  *address = addr;
  return fd;
}

namespace {

int openLoopbackSocket(std::uint16_t* port) {
  sockaddr_in addr{};
  const int fd = OpenLoopbackSocket(&addr);
  // The port is stored in host byte order, as port() reports it.
  if (fd >= 0) *port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

ScriptedPeer::ScriptedPeer() {
  ok_ = true;
  // Indices follow the Port enum: 0 well-known, 1 server, 2 foreign; ports_ uses the same order.
  for (int i = 0; i < 3; ++i) {
    fds_[i] = openLoopbackSocket(&ports_[i]);
    if (fds_[i] < 0) ok_ = false;
  }
  // The non-blocking write end means Stop can never block; the read end is polled only so that a
  // write ends poll at once.
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) < 0) {
    wake_[0] = wake_[1] = -1;
    ok_ = false;
  }
}

ScriptedPeer::~ScriptedPeer() { Stop(); }

int ScriptedPeer::port() const { return ports_[0]; }
int ScriptedPeer::server_port() const { return ports_[1]; }
int ScriptedPeer::foreign_port() const { return ports_[2]; }

int ScriptedPeer::fdOf(Port p) const { return fds_[static_cast<int>(p)]; }

void ScriptedPeer::SetInitReply(const std::string& reply) {
  std::lock_guard<std::mutex> lock(mu_);
  init_reply_ = reply;
}

void ScriptedPeer::SetAnswerInit(bool answer) {
  std::lock_guard<std::mutex> lock(mu_);
  answer_init_ = answer;
}

void ScriptedPeer::SetRefusals(int count, const std::string& error) {
  std::lock_guard<std::mutex> lock(mu_);
  refusals_ = count;
  refusal_ = error;
}

void ScriptedPeer::SetLaterInitPortReply(const std::string& reply) {
  std::lock_guard<std::mutex> lock(mu_);
  later_reply_ = reply;
}

void ScriptedPeer::SetScript(std::vector<Step> steps) {
  std::lock_guard<std::mutex> lock(mu_);
  script_ = std::move(steps);
  next_step_ = 0;
  // A script set after registration with no steps is done at once; otherwise run() or the init
  // reply marks it done.
  script_done_ = script_.empty() && script_started_;
}

bool ScriptedPeer::LoadRecording(const std::string& path, int max_gap_ms) {
  std::ifstream in(path);
  if (!in) return false;
  std::vector<Step> steps;
  std::string init_reply;
  std::string line;
  long last_ms = -1;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    long ms = 0;
    std::string receiver;
    if (!(fields >> ms >> receiver)) continue;
    std::string message;
    std::getline(fields, message);
    const std::size_t start = message.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    message.erase(0, start);
    // The gap is taken before the init check, so a skipped init line still sets last_ms. Example:
    // times 100, 103 and 150 with max_gap_ms 20 give delays 0, 3 and 20.
    const int gap = last_ms < 0 ? 0 : static_cast<int>(std::clamp<long>(ms - last_ms, 0, max_gap_ms));
    last_ms = ms;
    // Only a message before any step can become the init reply.
    if (init_reply.empty() && steps.empty() &&
        (message.rfind("(init", 0) == 0 || message.rfind("(reconnect", 0) == 0)) {
      init_reply = message;
      continue;
    }
    Step s;
    s.message = message;
    s.delay_ms = gap;
    steps.push_back(std::move(s));
  }
  std::lock_guard<std::mutex> lock(mu_);
  if (!init_reply.empty()) init_reply_ = init_reply;
  // Steps are appended and next_step_ is left as it is, so a recording adds to a script that is
  // already set.
  script_.insert(script_.end(), steps.begin(), steps.end());
  return true;
}

void ScriptedPeer::Start() {
  // Does nothing when the sockets failed or the thread already runs.
  if (!ok_ || thread_.joinable()) return;
  stop_.store(false);
  thread_ = std::thread([this] { run(); });
}

void ScriptedPeer::Stop() {
  if (thread_.joinable()) {
    stop_.store(true);
    const char c = 1;
    if (write(wake_[1], &c, 1) < 0) {
      // The pipe is full, so the thread is already being woken.
    }
    // The byte in the pipe ends poll, so join does not wait out a poll timeout of up to 100 ms.
    thread_.join();
  }
  for (int& fd : fds_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  for (int& fd : wake_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  // Clearing ok_ keeps Start from running a thread on closed descriptors.
  ok_ = false;
  cv_.notify_all();
}

void ScriptedPeer::GoSilent() {
  std::lock_guard<std::mutex> lock(mu_);
  silent_ = true;
  cv_.notify_all();
}

bool ScriptedPeer::SendRaw(const std::string& bytes, Port from) {
  sockaddr_in to{};
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (!player_known_) return false;
    // The address is copied under the lock and the send runs without it, so the lock is not held
    // during the system call.
    to = player_;
  }
  const int fd = fdOf(from);
  if (fd < 0) return false;
  ssize_t n;
  do {
    n = sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(bytes.size());
}

bool ScriptedPeer::Send(const std::string& message, Port from) {
  // c_str() plus one byte appends the trailing NUL.
  return SendRaw(std::string(message.c_str(), message.size() + 1), from);
}

std::vector<ScriptedPeer::Datagram> ScriptedPeer::Received() const {
  std::lock_guard<std::mutex> lock(mu_);
  return received_;
}

std::size_t ScriptedPeer::ReceivedCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return received_.size();
}

bool ScriptedPeer::ScriptDone() const {
  std::lock_guard<std::mutex> lock(mu_);
  return script_done_;
}

bool ScriptedPeer::WaitForCount(std::size_t n, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mu_);
  return cv_.wait_for(lock, timeout, [&] { return received_.size() >= n; });
}

bool ScriptedPeer::WaitForScript(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mu_);
  return cv_.wait_for(lock, timeout, [&] { return script_done_; });
}

bool ScriptedPeer::WaitFor(const std::function<bool(const std::vector<Datagram>&)>& condition,
                           std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mu_);
  // The condition runs with mu_ held, so it must not call a member that locks mu_.
  return cv_.wait_for(lock, timeout, [&] { return condition(received_); });
}

std::string ScriptedPeer::Text(const Datagram& d) {
  std::string t = d.bytes;
  // Only one trailing NUL is removed.
  if (!t.empty() && t.back() == '\0') t.pop_back();
  return t;
}

void ScriptedPeer::receiveFrom(Port p) {
  // Each receiving thread has its own 64 KiB buffer; recvfrom truncates a longer datagram to it.
  static thread_local std::vector<char> buf(1 << 16);
  sockaddr_in from{};
  socklen_t len = sizeof(from);
  const ssize_t n = recvfrom(fdOf(p), buf.data(), buf.size(), MSG_DONTWAIT,
                             reinterpret_cast<sockaddr*>(&from), &len);
  if (n < 0) return;
  bool reply = false;
  bool refuse = false;
  std::string init_reply;
  std::string later_reply;
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Every datagram is recorded before any reply is decided, so after_sent and WaitFor counts
    // include it.
    received_.push_back(Datagram{std::string(buf.data(), static_cast<std::size_t>(n)), p, ntohs(from.sin_port)});
    if (p == Port::kWellKnown && registered_) later_reply = later_reply_;
    if (p == Port::kWellKnown && !registered_) {
      // The first sender on the well-known port becomes the player; later senders do not replace
      // it.
      if (!player_known_) {
        player_known_ = true;
        player_ = from;
      }
      // Refusals come first: after SetRefusals(2, e), the first two inits get e and the third gets
      // the init reply.
      if (refusals_ > 0) {
        --refusals_;
        refuse = true;
        init_reply = refusal_;
      } else if (answer_init_) {
        reply = true;
        registered_ = true;
        init_reply = init_reply_;
      }
    }
  }
  // This goes to the sender itself from the well-known socket, not to the stored player address.
  if (!later_reply.empty()) {
    const std::string bytes(later_reply.c_str(), later_reply.size() + 1);
    ssize_t sent;
    do {
      sent = sendto(fdOf(Port::kWellKnown), bytes.data(), bytes.size(), 0,
                    reinterpret_cast<const sockaddr*>(&from), sizeof from);
    } while (sent < 0 && errno == EINTR);
  }
  if (refuse) Send(init_reply, Port::kWellKnown);
  if (reply) {
    // An error reply comes from the well-known port; any other comes from the server socket, whose
    // port the player must adopt.
    Send(init_reply, init_reply.rfind("(error", 0) == 0 ? Port::kWellKnown : Port::kServer);
    std::lock_guard<std::mutex> lock(mu_);
    script_started_ = true;
    // Disarming the step makes the first delay count from registration.
    step_armed_ = false;
    script_done_ = script_.empty();
  }
  cv_.notify_all();
}

void ScriptedPeer::run() {
  for (;;) {
    if (stop_.load()) return;
    // Play every step that is due, and find how long to sleep until the next.
    int timeout_ms = 100;
    for (;;) {
      Step step;
      {
        std::lock_guard<std::mutex> lock(mu_);
        // GoSilent stops playback without marking the script done.
        if (!script_started_ || silent_ || script_done_) break;
        if (next_step_ >= script_.size()) {
          script_done_ = true;
          cv_.notify_all();
          break;
        }
        const Step& next = script_[next_step_];
        // after_sent counts the init too: a value of 3 waits for the init and two more datagrams.
        if (received_.size() < next.after_sent) break;  // woken again by the next datagram
        const auto now = std::chrono::steady_clock::now();
        if (!step_armed_) {
          step_armed_ = true;
          // The delay starts once the step is eligible, meaning the previous step went out and
          // after_sent is met, not when the previous step was sent.
          step_ready_ = now + std::chrono::milliseconds(next.delay_ms);
        }
        if (now < step_ready_) {
          const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(step_ready_ - now).count();
          // The extra millisecond keeps poll from waking just before the step is ready.
          timeout_ms = static_cast<int>(std::min<long long>(left + 1, 100));
          break;
        }
        // The step is copied so that it is sent after the lock is released; Send and SendRaw take
        // mu_ themselves.
        step = next;
        ++next_step_;
        step_armed_ = false;
      }
      if (step.raw) {
        SendRaw(step.message, step.from);
      } else {
        Send(step.message, step.from);
      }
    }

    pollfd fds[4];
    for (int i = 0; i < 3; ++i) {
      fds[i].fd = fds_[i];
      fds[i].events = POLLIN;
      fds[i].revents = 0;
    }
    fds[3].fd = wake_[0];
    fds[3].events = POLLIN;
    fds[3].revents = 0;
    const int ready = poll(fds, 4, timeout_ms);
    // A timeout or a poll error just runs the loop again, which checks stop_ and the script.
    if (ready <= 0) continue;
    for (int i = 0; i < 3; ++i) {
      // The wake pipe is never read: it only ends poll, and stop_ is checked at the top of the
      // loop.
      if (fds[i].revents & POLLIN) receiveFrom(static_cast<Port>(i));
    }
  }
}

}  // namespace testsupport
