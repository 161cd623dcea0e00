#include "tests/support/team_responder.h"

#include "tests/support/scripted_peer.h"
#include "tests/support/wait_until.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace testsupport {

TeamResponder::TeamResponder(bool answer, std::vector<std::string> startup, std::string body_sense)
    : answer_(answer), startup_(std::move(startup)), body_sense_(std::move(body_sense)) {
  sockaddr_in addr{};
  // On failure fd_ stays -1, so ok() is false, port() is 0 and Start does nothing. On success the
  // port is read back from the address the call filled in.
  const int fd = OpenLoopbackSocket(&addr);
  if (fd < 0) return;
  fd_ = fd;
  port_ = ntohs(addr.sin_port);
}

TeamResponder::~TeamResponder() {
  // The join comes first so that run() never polls or sends on a closed descriptor.
  Stop();
  if (fd_ >= 0) close(fd_);
}

void TeamResponder::Start() {
  // While a worker runs, a second Start is a no-op. Stop leaves stop_ set, so a run started after
  // Stop returns at once.
  if (ok() && !thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void TeamResponder::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

std::vector<std::string> TeamResponder::Received() const {
  std::lock_guard<std::mutex> lock(mu_);
  // The list is returned as a copy taken under the lock, so the caller can inspect it while the
  // worker keeps appending.
  return received_;
}

bool TeamResponder::WaitFor(const std::function<bool(const std::vector<std::string>&)>& condition,
                            std::chrono::milliseconds timeout) {
  // Each 10 ms poll hands the condition a fresh snapshot of everything received so far.
  return WaitUntil([&] { return condition(Received()); }, timeout, std::chrono::milliseconds(10));
}

void TeamResponder::sendTo(const sockaddr_in& to, const std::string& text) {
  // As the server does: the text and its terminating zero.
  sendto(fd_, text.c_str(), text.size() + 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

bool TeamResponder::isPlayer(const sockaddr_in& addr) const {
  for (const Player& player : players_) {
    // Both fields are compared in network byte order on each side, so no conversion is needed.
    if (player.addr.sin_addr.s_addr == addr.sin_addr.s_addr && player.addr.sin_port == addr.sin_port) {
      return true;
    }
  }
  return false;
}

void TeamResponder::run() {
  const auto step = std::chrono::milliseconds(100);
  auto next_sense = std::chrono::steady_clock::now() + step;
  char buf[8192];
  while (!stop_) {
    pollfd p{fd_, POLLIN, 0};
    // The 20 ms timeout bounds how long Stop waits and keeps the sense timer running when no
    // datagrams arrive.
    if (poll(&p, 1, 20) > 0) {
      sockaddr_in from{};
      socklen_t len = sizeof from;
      // One byte is held back, and strnlen below stops at n, so reading never runs past the data.
      const ssize_t n = recvfrom(fd_, buf, sizeof buf - 1, 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n > 0) {
        // strnlen cuts at the first NUL, dropping the server-style trailing zero. A datagram
        // without a NUL is kept whole.
        const std::string text(buf, strnlen(buf, static_cast<std::size_t>(n)));
        {
          std::lock_guard<std::mutex> lock(mu_);
          received_.push_back(text);
        }
        if (answer_ && text.rfind("(init ", 0) == 0) {
          const bool goalie = text.find("(goalie)") != std::string::npos;
          // Every goalkeeper init gets 1. A repeated init from one address gets a new entry in
          // players_, and that address then receives every body sense twice.
          const int number = goalie ? 1 : next_number_++;
          sendTo(from, "(init l " + std::to_string(number) + " before_kick_off)");
          for (const std::string& m : startup_) sendTo(from, m);
          players_.push_back(Player{from});
        } else if (answer_ && !isPlayer(from)) {
          sendTo(from, "(error unknown_command)");
        }
      }
    }
    if (std::chrono::steady_clock::now() >= next_sense) {
      // Stepping from the previous deadline keeps a fixed 100 ms grid instead of drifting by the
      // poll delay.
      next_sense += step;
      if (!silent_) {
        for (const Player& player : players_) sendTo(player.addr, body_sense_);
      }
    }
  }
}

}  // namespace testsupport
