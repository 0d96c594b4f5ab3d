// The page's side of the bridge declared in platform/web/bridge.h. Each function turns the
// wasm memory it is given into plain JavaScript values and hands them to the page's host object
// (Module.dotlinkHost, see apps/web/site/page.js); nothing here keeps state.

mergeInto(LibraryManager.library, {
  // Both give 0 (none, or refused) when memory runs out.
  $dotlinkReturnString: function (text) {
    var bytes = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(bytes);
    if (pointer) stringToUTF8(text, pointer, bytes);
    return pointer;
  },
  $dotlinkReturnBytes: function (bytes, sizeOut) {
    var pointer = _malloc(bytes.length);
    if (!pointer) return 0;
    HEAPU8.set(bytes, pointer);
    HEAP32[sizeOut >> 2] = bytes.length;
    return pointer;
  },
  $dotlinkCopyBytes: function (pointer, size) {
    return HEAPU8.slice(pointer, pointer + size);
  },

  dl_draw: function (records, count, text, textBytes, width, height, rects, rectCount, lists,
                     listLength) {
    var host = Module.dotlinkHost;
    var start = records >> 2;
    return host.draw(HEAPF32.subarray(start, start + count * host.recordStride), count,
                     HEAPU8.subarray(text, text + textBytes), width, height,
                     HEAP32.subarray(rects >> 2, (rects >> 2) + rectCount * 4),
                     HEAP32.subarray(lists >> 2, (lists >> 2) + listLength)) ? 1 : 0;
  },

  dl_capture_png__deps: ['$dotlinkReturnBytes'],
  dl_capture_png: function (sizeOut) {
    var bytes = Module.dotlinkHost.capturePng();
    return bytes ? dotlinkReturnBytes(bytes, sizeOut) : 0;
  },

  dl_play_sound: function (name, samples, count, sampleRate) {
    var start = samples >> 2;
    Module.dotlinkHost.playSound(UTF8ToString(name), HEAPF32.subarray(start, start + count),
                                 sampleRate);
  },

  dl_storage_available: function () {
    return Module.dotlinkHost.storageAvailable() ? 1 : 0;
  },
  dl_storage_read__deps: ['$dotlinkReturnString'],
  dl_storage_read: function (key) {
    var value = Module.dotlinkHost.storageRead(UTF8ToString(key));
    return value === null ? 0 : dotlinkReturnString(value);
  },
  dl_storage_write: function (key, value) {
    return Module.dotlinkHost.storageWrite(UTF8ToString(key), UTF8ToString(value)) ? 1 : 0;
  },
  dl_storage_copy: function (from, to) {
    return Module.dotlinkHost.storageCopy(UTF8ToString(from), UTF8ToString(to)) ? 1 : 0;
  },

  dl_share_native__deps: ['$dotlinkCopyBytes'],
  dl_share_native: function (text, subject, link, png, pngBytes, fileName) {
    return Module.dotlinkHost.shareNative({
      text: UTF8ToString(text),
      subject: UTF8ToString(subject),
      link: UTF8ToString(link),
      png: dotlinkCopyBytes(png, pngBytes),
      fileName: UTF8ToString(fileName)
    }) ? 1 : 0;
  },
  dl_copy_text: function (text) {
    Module.dotlinkHost.copyText(UTF8ToString(text));
  },
  dl_download__deps: ['$dotlinkCopyBytes'],
  dl_download: function (png, pngBytes, fileName) {
    Module.dotlinkHost.download(dotlinkCopyBytes(png, pngBytes), UTF8ToString(fileName));
  },
  dl_open_link: function (url) {
    Module.dotlinkHost.openLink(UTF8ToString(url));
  },
  dl_vibrate: function (milliseconds) {
    Module.dotlinkHost.vibrate(milliseconds);
  },
  dl_announce: function (text) {
    Module.dotlinkHost.announce(UTF8ToString(text));
  },
  dl_background: function (topRed, topGreen, topBlue, bottomRed, bottomGreen, bottomBlue) {
    Module.dotlinkHost.background([topRed, topGreen, topBlue], [bottomRed, bottomGreen, bottomBlue]);
  }
});
