/*
 * Holds the single shared record; before any call, threads is 1.
 */
#include "propagation/call_context.h"

CallContext call_context;
