/*
 * Compiles the one formatting instance: an empty argument leaves out `extern`.
 */
#include "core/fmt_instances.h"

#ifdef ZOV_FMT_VFORMAT_TO_INSTANCE
ZOV_FMT_VFORMAT_TO_INSTANCE()
#endif
