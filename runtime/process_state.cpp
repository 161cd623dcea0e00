/*
 * Defines the state the player's threads share, with its starting values.
 */
#include "runtime/process_state.h"

std::atomic<int> ServerAlive{0};
std::atomic<int> NoResponseFromServer{0};
// Both start true, since no worker thread runs yet.
std::atomic<bool> ctrlthread_exit{true};
std::atomic<bool> infthread_exit{true};
std::mutex parse_update_mutex;
pthread_t siginf{};
pthread_t sigctrl{};
Event newsenseinfo_event;
Event newsightinfo_event;
Event newsoundinfo_event;
float CP_est_max_AIcost = 23.0f;
