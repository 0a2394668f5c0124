// Texts in fixed buffers: formatting and copying cut to the buffer, never inside a UTF-8
// sequence. A buffer of size bytes holds size - 1 bytes of text and a terminator.
#pragma once

// As snprintf; a text that does not fit is cut at the last whole character. Returns the length
// written.
int FormatText(char* buffer, int size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Copies source into buffer, cut the same way. Returns the length written.
int CopyText(char* buffer, int size, const char* source);

// The largest length up to limit at which text (of at least limit bytes) can be cut without
// splitting a UTF-8 sequence.
int Utf8CutLength(const char* text, int limit);
