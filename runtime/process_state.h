#pragma once

#include <pthread.h>

#include <atomic>
#include <mutex>

#include "runtime/event.h"

// The state the threads of the player share.

// 1 once a valid init reply was parsed; both worker threads leave their
// loops when it is 0.
extern std::atomic<int> ServerAlive;
// Set by the watchdog, cleared by the receiver thread on every datagram.
extern std::atomic<int> NoResponseFromServer;
// False while the control thread / the receiver thread runs.
extern std::atomic<bool> ctrlthread_exit;
extern std::atomic<bool> infthread_exit;
// The model lock.
extern std::mutex parse_update_mutex;
extern pthread_t siginf;
extern pthread_t sigctrl;
extern Event newsenseinfo_event;
extern Event newsightinfo_event;
extern Event newsoundinfo_event;
// The estimated worst-case time of one decision, in milliseconds.
extern float CP_est_max_AIcost;
