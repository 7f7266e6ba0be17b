#pragma once
// Why a transfer from the data service ended before its data could be used:
// the connection went, the reply was refused for its size or its form, or
// the received file could not be written. Each is named as what it is.
#include <cstdint>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"
#include "core/platform/StreamSocket.h"

namespace kv {

enum class TransferFailure : std::uint8_t {
  None,
  ConnectionLost,  // the socket error kind tells how
  ReplyTooLarge,   // a length above the wire's bounds
  ReplyDamaged,    // a block or data packet that does not unpack or load
  FileNotWritten,
};

inline constexpr TranslatableText kReplyTooLarge = {"ReplyTooLarge_lang",
                                                    u"服务器的回复超出大小限制，已拒收"};
inline constexpr TranslatableText kReplyDamaged = {"ReplyDamaged_lang",
                                                   u"服务器的回复格式不对，已拒收"};
inline constexpr TranslatableText kFileNotWritten = {"FileNotWritten_lang", u"文件无法写入"};

// The text for the user: a refusal or an unwritten file in the interface
// language; a lost connection as the text of its socket error kind ("Socket
// is not connected" when none was recorded).
Text TransferFailureText(TransferFailure failure, SocketError socket_error,
                         const TextLookup& lookup);

// The text of a socket error kind, in the words of the socket libraries.
Text SocketErrorText(SocketError error);

}  // namespace kv
