#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A stand-in for the server of a whole team, on 127.0.0.1, for tests that
// start several players at once. Every player that sends an init gets, when
// answering is on, an init reply with its own uniform number (1 for the
// goalkeeper's init, else 2, 3, ... in arrival order), then the start-up
// messages, and from then on, every 100 ms, the body sense: a server waiting
// for the kick-off. It records the text of every datagram it receives and,
// when answering is on, answers a text other than an init from anyone but
// its players with "(error unknown_command)", as the server does.
class TeamResponder {
 public:
  TeamResponder(bool answer, std::vector<std::string> startup, std::string body_sense);
  ~TeamResponder();
  TeamResponder(const TeamResponder&) = delete;
  TeamResponder& operator=(const TeamResponder&) = delete;

  bool ok() const { return fd_ >= 0; }
  int port() const { return port_; }

  void Start();
  void Stop();
  // Sends no more body senses (nor anything else to the players) while it
  // goes on answering: the server of a player whose number another client
  // took over.
  void GoSilent() { silent_ = true; }

  // The received texts (without their trailing NUL), in arrival order.
  std::vector<std::string> Received() const;
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& condition,
               std::chrono::milliseconds timeout);

 private:
  struct Player {
    sockaddr_in addr;
  };

  void run();
  bool isPlayer(const sockaddr_in& addr) const;
  void sendTo(const sockaddr_in& to, const std::string& text);

  bool answer_;
  std::vector<std::string> startup_;
  std::string body_sense_;
  int fd_ = -1;
  int port_ = 0;
  int next_number_ = 2;
  std::vector<Player> players_;
  mutable std::mutex mu_;
  std::vector<std::string> received_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> silent_{false};
  std::thread thread_;
};

}  // namespace testsupport
