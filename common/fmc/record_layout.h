// Layout checks for the fixed records. Records without pointers hold their stored
// layout on every build. Records with pointers have natural pointers here, so their
// stored layout is checked up to the first pointer everywhere, and in full only on a
// 32-bit build, where the in-memory image is the stored one.
#pragma once

#include <cstddef>

#define AV_ASSERT_OFFSET(Type, field, offset) \
  static_assert(offsetof(Type, field) == (offset), #Type "." #field " is not at " #offset)

#define AV_ASSERT_SIZE(Type, size) \
  static_assert(sizeof(Type) == (size), #Type " is not " #size " bytes")

// Offsets and sizes that only a 32-bit build can match.
#define AV_ASSERT_OFFSET_32(Type, field, offset)                        \
  static_assert(sizeof(void*) != 4 || offsetof(Type, field) == (offset), \
                #Type "." #field " is not at " #offset " on a 32-bit build")

#define AV_ASSERT_SIZE_32(Type, size)                        \
  static_assert(sizeof(void*) != 4 || sizeof(Type) == (size), \
                #Type " is not " #size " bytes on a 32-bit build")
