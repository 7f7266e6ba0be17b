#pragma once
// A packed block: the uncompressed length as an 8-byte little-endian signed
// integer, then the data in the zlib format (RFC 1950) at level 9. Empty data
// is never packed: an empty block stands for no data.
#include <string>

namespace kv {

// Replaces non-empty `bytes` by their packed form.
void PackBlock(std::string& bytes);

// Replaces non-empty packed `bytes` by the data. False (and `bytes`
// untouched) when the announced length is negative or above the bound, or
// the compressed data is damaged, shorter or longer than announced;
// inflation never produces more than the announced length.
bool UnpackBlock(std::string& bytes);

// Whether packed `bytes` announce more data than any block may carry.
bool AnnouncesTooMuch(const std::string& bytes);

}  // namespace kv
