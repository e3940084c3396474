/*
 * Gives marked functions default visibility while MACPLATFORM_BUILD is defined, and expands to
 * nothing otherwise.
 */
#pragma once

#if defined(MACPLATFORM_BUILD)
#define MACPLATFORM_EXPORT __attribute__((visibility("default")))
#else
#define MACPLATFORM_EXPORT
#endif
