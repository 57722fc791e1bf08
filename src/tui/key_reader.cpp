/*
 * Turns terminal bytes into form events. next decodes buffered bytes with decodeKey, and waits up
 * to kSequenceWait for the rest of an unfinished sequence. With nothing buffered, it polls the
 * terminal and the raw mode's event descriptor together, so a resize or continue wakes the form
 * without a key. fill is where bytes enter the buffer; a failed read or end of input becomes an
 * abort.
 */
#include "tui/key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tui/form_io.h"
#include "tui/terminal.h"

namespace kt::tui {

Result<Event> KeyReader::next() {
  for (;;) {
    if (!buf_.empty()) {
      Decoded d = decodeKey(buf_, true);
      if (d.consumed == 0) {
        // The start of a sequence or character: the rest has until the
        // wait after its first byte is over to arrive; then what came is
        // taken as it stands, and a sequence not known whole is dropped.
        if (!partSince_) partSince_ = std::chrono::steady_clock::now();
        // The deadline is fixed at the first byte, so bytes trickling in one by one never stretch
        // the wait past kSequenceWait.
        auto ready = readableBefore(*partSince_ + kSequenceWait);
        if (!ready.ok()) return ready.error();
        if (*ready) {
          auto st = fill();
          if (!st.ok()) return st.error();
          continue;
        }
        d = decodeKey(buf_, false);
      }
      // Clearing the start lets the next unfinished sequence get a full wait of its own.
      partSince_.reset();
      buf_.erase(0, d.consumed);
      return Event{.resized = false, .continued = false, .key = d.key};
    }
    struct pollfd p[2] = {{fd_, POLLIN, 0}, {raw_.events(), POLLIN, 0}};
    const int n = ::poll(p, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Error(std::string("reading the terminal: ") + std::strerror(errno));
    if (p[1].revents != 0) {
      const RawMode::Events events = raw_.takeEvents();
      // Events with neither flag set end nothing, and poll is entered again.
      if (events.resized || events.continued) {
        return Event{.resized = events.resized, .continued = events.continued, .key = {}};
      }
    }
    if (p[0].revents != 0) {
      auto st = fill();
      if (!st.ok()) return st.error();
    }
  }
}

Result<bool> KeyReader::readableBefore(std::chrono::steady_clock::time_point deadline) {
  struct pollfd p {
    fd_, POLLIN, 0
  };
  for (;;) {
    // Rounding up keeps poll from waking a fraction of a millisecond early and reporting nothing
    // readable.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const int n = ::poll(&p, 1, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Error(std::string("reading the terminal: ") + std::strerror(errno));
    return n > 0;
  }
}

Status KeyReader::fill() {
  char tmp[256];
  for (;;) {
    const ssize_t n = ::read(fd_, tmp, sizeof tmp);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return aborted(std::string("reading the terminal: ") + std::strerror(errno));
    if (n == 0) return aborted("input ended");
    buf_.append(tmp, static_cast<std::size_t>(n));
    return {};
  }
}

}  // namespace kt::tui
