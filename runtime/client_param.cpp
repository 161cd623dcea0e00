/*
 * Defines the storage of every ClientParam member from the lists in client_param.h and restores
 * them from the same lists, so the defaults a member starts with and the defaults RestoreDefaults
 * writes back cannot drift apart.
 */
#include "runtime/client_param.h"

#include <cstdio>

// constinit makes each default a compile-time initialisation, so code in another file that reads a
// member during its own static initialisation sees the default rather than zero.
#define CLIENT_PARAM_DEFINE(name, value) constinit float ClientParam::name = value;
CLIENT_PARAM_FLOATS(CLIENT_PARAM_DEFINE)
#undef CLIENT_PARAM_DEFINE
#define CLIENT_PARAM_DEFINE(name, value) constinit int ClientParam::name = value;
CLIENT_PARAM_INTS(CLIENT_PARAM_DEFINE)
#undef CLIENT_PARAM_DEFINE
#define CLIENT_PARAM_DEFINE(name, value) constinit bool ClientParam::name = value;
CLIENT_PARAM_BOOLS(CLIENT_PARAM_DEFINE)
#undef CLIENT_PARAM_DEFINE
#define CLIENT_PARAM_DEFINE(name, capacity, value) constinit char ClientParam::name[capacity] = value;
CLIENT_PARAM_STRINGS(CLIENT_PARAM_DEFINE)
#undef CLIENT_PARAM_DEFINE

void ClientParam::RestoreDefaults() {
#define CLIENT_PARAM_RESTORE(name, value) name = value;
  CLIENT_PARAM_FLOATS(CLIENT_PARAM_RESTORE)
  CLIENT_PARAM_INTS(CLIENT_PARAM_RESTORE)
  CLIENT_PARAM_BOOLS(CLIENT_PARAM_RESTORE)
#undef CLIENT_PARAM_RESTORE
#define CLIENT_PARAM_RESTORE(name, capacity, value) std::snprintf(name, capacity, "%s", value);
  CLIENT_PARAM_STRINGS(CLIENT_PARAM_RESTORE)
#undef CLIENT_PARAM_RESTORE
}
