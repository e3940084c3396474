#pragma once

// The CoreFoundation object references the editor's entry points are declared with.
using CFAllocatorRef = const struct OpaqueCFAllocator*;
using CFUUIDRef = const struct OpaqueCFUUID*;
