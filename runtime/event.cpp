#include "runtime/event.h"

void Event::init() {
  // Behaviour comes with the Event implementation.
}

void Event::destroy() {
  // Behaviour comes with the Event implementation.
}

void Event::SetEvent() {
  // Behaviour comes with the Event implementation.
}

void Event::ResetEvent() {
  // Behaviour comes with the Event implementation.
}

int Event::WaitEvent(const timespec*) {
  // Behaviour comes with the Event implementation.
  return {};
}

void SetEvent(Event&) {
  // Behaviour comes with the Event implementation.
}

void ResetEvent(Event&) {
  // Behaviour comes with the Event implementation.
}
