#pragma once

#include <array>
#include <cstddef>

// Counts the server's error replies ("(error unknown_command)") by kind, so
// that the player can name them when it ends. The table is fixed: kinds
// beyond kMaxKinds are counted together as "other", and a kind is known by
// its first kMaxKindLength characters, so no reply can grow it.
class ServerErrorTally {
 public:
  static constexpr int kMaxKinds = 8;
  static constexpr std::size_t kMaxKindLength = 64;
  // The fixed start of the summary line, which a match runner looks for.
  static constexpr const char* kPrefix = "server errors: ";
  // Room for the whole summary: every kind, "other" and their counts.
  static constexpr std::size_t kSummarySize =
      32 + (kMaxKinds + 1) * (kMaxKindLength + 16);

  // Counts `message` when it is an error reply; whether it was one.
  bool Count(const char* message);
  // Writes "server errors: unknown_command x3, other x1" in the order the
  // kinds first came, zero-terminated and cut to `size`; an empty text when
  // no error came. The result says whether there was anything to write.
  bool Summary(char* out, std::size_t size) const;
  int Total() const;
  void Clear();

 private:
  struct Kind {
    char name[kMaxKindLength + 1] = {};
    int count = 0;
  };

  std::array<Kind, kMaxKinds> kinds_{};
  int num_kinds_ = 0;
  int other_ = 0;
};
