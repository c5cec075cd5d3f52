// DesReference.h - a plain, one-bit-at-a-time DES written straight from the
// standard, used to check the library's fast tables.
//
// It follows one of two conventions. Fips: bit 1 is the most significant bit
// of the first byte, S-box outputs are taken most significant bit first, and
// the halves are exchanged before the final permutation (the standard; gives
// the published known answers). Library: bit 1 is the least significant bit,
// S-box outputs least significant bit first, and no exchange.
#pragma once

#include <cstdint>

enum class DesConvention { Fips, Library };

// One block; key is 8 bytes.
void ReferenceDes(uint8_t out[8], const uint8_t in[8], const uint8_t key[8], bool decrypt, DesConvention convention);
// Encrypt-decrypt-encrypt (or the inverse) under key1, key2, key1.
void ReferenceTripleDes(uint8_t out[8], const uint8_t in[8], const uint8_t key1[8], const uint8_t key2[8],
                        bool decrypt, DesConvention convention);
