#pragma once

#include <string>

// Text cipher with the built-in key of the keys file (output = input length + 16 bytes).
// `key` is not read; a `keyLength` below 16 selects the filled key block.
// `out` holds length + 16 bytes (encryption) or length - 16 bytes (decryption).
// 0 on success, -1 on failure.
int aes_enc_r(const char* data, int length, const char* key, int keyLength, char* out, int* outLength);
int aes_dec_r(const char* data, int length, const char* key, int keyLength, char* out, int* outLength);
// The same into new blocks the caller frees with delete[]; null on failure.
unsigned char* aes_enc(const char* data, int length, const char* key, int keyLength, int* outLength);
unsigned char* aes_dec(const char* data, int length, const char* key, int keyLength, int* outLength);

// Two upper-case hex digits per byte.
std::string CharArrayToHexString(const char* data, int length);
// Hex of either case into bytes; `out` holds hexLength / 2 bytes (hexLength 0: text length).
bool HexStringToCharArray(const char* hex, char* out, int* outLength, int hexLength);
