// The page's side of the browser host, for testing and timing the host's own code natively: the
// canvas takes every frame and the rest does nothing.
#include <cstdint>

#include "platform/web/bridge.h"

extern "C" {
int dl_draw(const float*, int, const char*, int, int, int, const int*, int, const int*, int) {
    return 1;
}
std::uint8_t* dl_capture_png(int*) {
    return nullptr;
}
void dl_play_sound(const char*, const float*, int, int) {}
int dl_storage_available() {
    return 0;
}
char* dl_storage_read(const char*) {
    return nullptr;
}
int dl_storage_write(const char*, const char*) {
    return 0;
}
int dl_storage_copy(const char*, const char*) {
    return 0;
}
int dl_share_native(const char*, const char*, const char*, const std::uint8_t*, int, const char*) {
    return 0;
}
void dl_copy_text(const char*) {}
void dl_download(const std::uint8_t*, int, const char*) {}
void dl_open_link(const char*) {}
void dl_vibrate(int) {}
void dl_announce(const char*) {}
void dl_background(float, float, float, float, float, float) {}
}
