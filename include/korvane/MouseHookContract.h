/* What mousehook.dll and Korvane agree on, written once for both sides: the
 * name and layout of the shared memory that carries the latest mouse event,
 * and the mark that Korvane's own injected input (and dd32.dll's) carries in
 * dwExtraInfo. Plain C with fixed-width types and no windows.h, so the
 * library, the Win32 layer and the portable core all include it. */
#ifndef KORVANE_MOUSEHOOK_CONTRACT_H
#define KORVANE_MOUSEHOOK_CONTRACT_H

#include <stddef.h>
#include <stdint.h>

/* The named file mapping the library creates and the program opens. */
#define KV_MOUSEHOOK_SHARED_MEMORY_NAME L"57D6A971_MouseHookDLL_442C0DB1"
#define KV_MOUSEHOOK_SHARED_MEMORY_SIZE 32

/* dwExtraInfo of Korvane's own injected input: "KV" followed by 0xDD32. */
#define KV_OWN_INPUT_MARK 0x4B56DD32u

/* The mapping: little-endian 32-bit fields of the latest event. */
typedef struct KvMouseHookRecord {
  uint32_t sequence;      /*  0: counts the events sent, from 1 */
  uint32_t message;       /*  4: the message code sent */
  int32_t x;              /*  8: pointer x, screen pixels */
  int32_t y;              /* 12: pointer y, screen pixels */
  uint32_t window;        /* 16: the window under the pointer (handle value) */
  uint32_t window_thread; /* 20: the thread that owns that window */
  uint32_t time;          /* 24: the event's time stamp, milliseconds */
  uint32_t mouse_data;    /* 28: the wheel delta in the high word, as the
                             system gives it (120 forward, 0xFF88 backward) */
} KvMouseHookRecord;

#ifdef __cplusplus
static_assert(sizeof(KvMouseHookRecord) == KV_MOUSEHOOK_SHARED_MEMORY_SIZE);
static_assert(offsetof(KvMouseHookRecord, x) == 8);
static_assert(offsetof(KvMouseHookRecord, y) == 12);
static_assert(offsetof(KvMouseHookRecord, window) == 16);
static_assert(offsetof(KvMouseHookRecord, mouse_data) == 28);
#endif

#endif /* KORVANE_MOUSEHOOK_CONTRACT_H */
