#pragma once

#include <atomic>

/** The port on 127.0.0.1 to which processors in this executable send their update query. */
extern std::atomic<int> loopbackUpdatePort;
