#pragma once

// The page's side of the browser host: functions written in JavaScript (library_dotlink.js),
// each handing straight on to the page's host object. Strings are UTF-8 and copied by the page
// before it returns; buffers it returns are malloc'd and freed by the caller.

#include <cstdint>

extern "C" {

// Paints one frame: `count` records of DrawPacket::kStride numbers and their texts, on a canvas
// of width x height pixels, inside `rectCount` rectangles (left, top, width, height in canvas
// pixels, y down) only, each with the records `lists` names for it (DrawPacket::ListPainted);
// 0 when the canvas has another size (a resize is on its way).
int dl_draw(const float* records, int count, const char* text, int textBytes, int width, int height,
            const int* rects, int rectCount, const int* lists, int listLength);
// The canvas as last painted, as PNG bytes (malloc'd), or null when the browser refuses.
std::uint8_t* dl_capture_png(int* bytes);

// Plays a clip (mono samples in [-1, 1]); the page keeps one decoded copy per name.
void dl_play_sound(const char* name, const float* samples, int count, int sampleRate);

// Local storage: 0 when it cannot be used; a value (malloc'd) or null; 1 when written.
int dl_storage_available();
char* dl_storage_read(const char* key);
int dl_storage_write(const char* key, const char* value);
// Copies the value under `from` to `to` within the page's storage, as stored; 1 when copied.
int dl_storage_copy(const char* from, const char* to);

// The browser's share sheet with the picture: 1 when it took the request (it completes on its
// own), 0 when it cannot share files.
int dl_share_native(const char* text, const char* subject, const char* link,
                    const std::uint8_t* png, int pngBytes, const char* fileName);
void dl_copy_text(const char* text);
void dl_download(const std::uint8_t* png, int pngBytes, const char* fileName);
// A new tab, without a way back to the game's page.
void dl_open_link(const char* url);
// A buzz of `milliseconds`, where the browser and the device can.
void dl_vibrate(int milliseconds);
// Hands `text` to the page's polite live region, for a screen reader to read out.
void dl_announce(const char* text);
// The page around the canvas takes the current screen's background: a gradient from the top
// colour to the bottom one (components 0 to 1).
void dl_background(float topRed, float topGreen, float topBlue, float bottomRed, float bottomGreen,
                   float bottomBlue);
}
