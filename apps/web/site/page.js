// The page around the game: sizes the canvas, paints the game's draw lists with the Canvas 2D
// API, passes the first pointer on, plays the sound clips, keeps the preferences in local
// storage, shares, opens links, and runs one game frame per animation frame.
'use strict';

(function () {
  const canvas = document.getElementById('game');
  const message = document.getElementById('message');
  const announcer = document.getElementById('announcer');
  const safeArea = document.getElementById('safe-area');
  const context = canvas.getContext('2d', { alpha: false });
  const FONT = '"DejaVu Sans", Roboto, "Segoe UI", "Helvetica Neue", Arial, sans-serif';
  const LONGEST_FRAME = 0.1;  // seconds: a return to the tab must not jump the game's clocks
  const ASPECT = 9 / 16;

  // One draw record, as platform/draw/draw_packet.h lays it out.
  const R = { kind: 0, left: 1, top: 2, width: 3, height: 4, red: 5, green: 6, blue: 7,
              alpha: 8, radius: 9, font: 10, flags: 11, textStart: 12, textBytes: 13, stride: 14 };
  const KIND = { rectangle: 0, disc: 1, text: 2, sprite: 3 };
  const FLAG = { bold: 1, shadow: 2, backdrop: 4, alignUnit: 8 };
  const ALIGN = ['left', 'center', 'right'];
  const BACKDROP_LIGHT = 0.05;
  const LINE_HEIGHT = 1.17;  // of the em, as the desktop's font sets lines
  const READY_SOURCES = 3;  // per sound clip: a drag back and forth cuts every frame or two
  const HEARD_KEPT = 64;  // the clips played last, for the tests (dotlink.sounds)

  // The build this page belongs to (scripts/stamp-web names it in the page's address): the
  // game's code is asked for by the same name, and checked against the hash the page gives for
  // it, so that no cache and no host can hand over another build's.
  const build = document.currentScript ? new URL(document.currentScript.src).search : '';
  const codeHash = document.currentScript ? document.currentScript.dataset.wasm : '';
  let game = null;  // the wasm module
  let firstFrameMs = null;
  let gameFrames = 0;  // game frames run, so announcements of one frame are read together
  let announcedFrame = -1;
  let lastFrame = null;  // where the last painted frame's records and texts are in the game's memory
  const decoder = new TextDecoder();

  // A record's words: labels and sprite names are short and nearly always ASCII, and building
  // those by hand costs a fraction of a decoder's call, whose fixed cost outweighs a few bytes.
  const SHORT_TEXT = 32;
  function textAt(bytes, start, length) {
    if (length <= SHORT_TEXT) {
      let words = '';
      for (let i = start; i < start + length; ++i) {
        if (bytes[i] >= 128) return decoder.decode(bytes.subarray(start, start + length));
        words += String.fromCharCode(bytes[i]);
      }
      return words;
    }
    return decoder.decode(bytes.subarray(start, start + length));
  }

  function channel(v) {
    return Math.round(Math.min(1, Math.max(0, v)) * 255);
  }
  // A frame sets the same few colours over and over: each one's string is made once, by its
  // 8-bit channels and then its exact opacity.
  const styles = new Map();
  function colour(r, g, b, a) {
    const rgb = (channel(r) << 16) | (channel(g) << 8) | channel(b);
    const alpha = Math.min(1, Math.max(0, a));
    let byAlpha = styles.get(rgb);
    if (!byAlpha) {
      if (styles.size > 512) styles.clear();
      byAlpha = new Map();
      styles.set(rgb, byAlpha);
    }
    let style = byAlpha.get(alpha);
    if (style === undefined) {
      style = `rgba(${rgb >> 16},${(rgb >> 8) & 255},${rgb & 255},${alpha})`;
      if (byAlpha.size > 64) byAlpha.clear();
      byAlpha.set(alpha, style);
    }
    return style;
  }

  // The canvas parses every style it is given, even the one it has: the fill is set only when
  // it changes. A restore() puts back what save() found, so it forgets what was set.
  let shownFill = null;
  function forgetState() {
    shownFill = null;
  }
  function setFill(style) {
    if (style !== shownFill) context.fillStyle = shownFill = style;
  }

  function roundedRect(x, y, w, h, radius) {
    const r = Math.min(radius, w / 2, h / 2);
    context.beginPath();
    context.moveTo(x + r, y);
    context.arcTo(x + w, y, x + w, y + h, r);
    context.arcTo(x + w, y + h, x, y + h, r);
    context.arcTo(x, y + h, x, y, r);
    context.arcTo(x, y, x + w, y, r);
    context.closePath();
  }

  function fillBox(x, y, w, h, radius, style) {
    setFill(style);
    if (radius > 0.5) {
      roundedRect(x, y, w, h, radius);
      context.fill();
    } else {
      context.fillRect(x, y, w, h);
    }
  }

  // Saving, clipping and restoring the canvas costs as much as painting several records, so
  // what is painted within a damaged rectangle is cut to it instead: a cut edge lies on a whole
  // pixel, and the edges it leaves lie exactly where the canvas puts them uncut (its rectangles
  // are 32-bit floats, from the left edge and the width). Only where rounding would move one
  // is there a clip.
  function clipped(box, paint) {
    context.save();
    context.beginPath();
    context.rect(box[0], box[1], box[2] - box[0], box[3] - box[1]);
    context.clip();
    paint();
    context.restore();
    forgetState();
  }
  // One side of a rectangle, from `start` across `size`, cut to low..high: [start, size] as
  // cut, null when nothing is left, undefined when the far edge would not stay in place.
  function cutSide(start, size, low, high) {
    const end = Math.fround(start + size);
    const from = Math.max(start, low), to = Math.min(end, high);
    if (!(to > from)) return null;
    if (from === start && to === end) return [start, size];
    return Math.fround(from + Math.fround(to - from)) === to ? [from, to - from] : undefined;
  }
  function fillRectWithin(x, y, w, h, style, box) {
    if (!box) {
      fillBox(x, y, w, h, 0, style);
      return;
    }
    const across = cutSide(x, w, box[0], box[2]), down = cutSide(y, h, box[1], box[3]);
    if (across === null || down === null) return;
    if (across === undefined || down === undefined) {
      clipped(box, () => fillBox(x, y, w, h, 0, style));
      return;
    }
    fillBox(across[0], down[0], across[1], down[1], 0, style);
  }
  // An image at its own size, within `box`: a part copied at a whole-pixel offset is the same
  // pixels as the whole.
  function drawWithin(image, x, y, box) {
    if (!box) {
      context.drawImage(image, x, y);
    } else if (x !== Math.round(x) || y !== Math.round(y)) {
      clipped(box, () => context.drawImage(image, x, y));
    } else {
      const left = Math.max(x, box[0]), top = Math.max(y, box[1]);
      const right = Math.min(x + image.width, box[2]), bottom = Math.min(y + image.height, box[3]);
      if (right > left && bottom > top)
        context.drawImage(image, left - x, top - y, right - left, bottom - top, left, top,
                          right - left, bottom - top);
    }
  }

  // The sprites' shapes come from the game once it starts (platform/draw/sprite_art.h): each
  // a list of [kind, numbers…] in units of the sprite's side, from its centre, y down.
  let sprites = {};
  let spriteInk = 'white';
  let spriteSide = 0;
  const SHAPE = { roundedRect: 0, polygon: 1, arc: 2, capsule: 3 };
  function paintSprite(shapes, cx, cy, s) {
    setFill(spriteInk);
    context.strokeStyle = spriteInk;
    context.lineCap = 'round';
    for (const [kind, ...v] of shapes) {
      const x = (i) => cx + v[i] * s, y = (i) => cy + v[i] * s;
      context.beginPath();
      switch (kind) {
        case SHAPE.roundedRect:
          roundedRect(x(0), y(1), (v[2] - v[0]) * s, (v[3] - v[1]) * s, v[4] * s);
          context.fill();
          break;
        case SHAPE.polygon:
          for (let i = 0; i < v.length; i += 2) context.lineTo(x(i), y(i + 1));
          context.closePath();
          context.fill();
          break;
        case SHAPE.arc:
          // Angles turn towards the top of the screen; the canvas's turn towards the bottom.
          context.lineWidth = v[3] * s;
          context.arc(x(0), y(1), v[2] * s, -v[5], -v[4]);
          context.stroke();
          break;
        case SHAPE.capsule:
          context.lineWidth = v[4] * s;
          context.moveTo(x(0), y(1));
          context.lineTo(x(2), y(3));
          context.stroke();
          break;
      }
    }
  }

  // Whole-screen panels are lit from above: a little lighter at the top. A gradient costs a
  // phone's canvas far more than copying one painted before, so each is painted once.
  const backdrops = new Map();
  function backdrop(w, h, r, g, b) {
    const key = `${w}x${h}:${r},${g},${b}`;
    let image = backdrops.get(key);
    if (image) return image;
    if (backdrops.size > 8) backdrops.clear();
    image = document.createElement('canvas');
    image.width = Math.max(1, Math.round(w));
    image.height = Math.max(1, Math.round(h));
    const paint = image.getContext('2d', { alpha: false });
    const gradient = paint.createLinearGradient(0, 0, 0, image.height);
    const light = BACKDROP_LIGHT;
    gradient.addColorStop(0, colour(r + light, g + light, b + light, 1));
    gradient.addColorStop(1, colour(r, g, b, 1));
    paint.fillStyle = gradient;
    paint.fillRect(0, 0, image.width, image.height);
    backdrops.set(key, image);
    return image;
  }

  // Laying text out and filling its glyphs costs a phone's canvas more than the rest of a frame:
  // each text is drawn once into a bitmap of its own, at the same place within a pixel, and
  // copied from then on.
  const TEXT_BITMAPS = 256;
  const textBitmaps = new Map();
  function textLines(text, x, y, w, h, px, flags) {
    const lines = text.split('\n');
    const lineHeight = px * LINE_HEIGHT;
    const align = ALIGN[Math.floor(flags / FLAG.alignUnit)] || 'center';
    const left = align === 'left' ? x : align === 'right' ? x + w : x + w / 2;
    const top = y + h / 2 - (lines.length * lineHeight) / 2 + lineHeight / 2;
    return { lines, lineHeight, align, left, top };
  }
  function fillLines(paint, layout, px, flags, style, alpha, dx, dy) {
    paint.font = `${flags & FLAG.bold ? 'bold ' : ''}${px}px ${FONT}`;
    paint.textAlign = layout.align;
    paint.textBaseline = 'middle';
    const offset = Math.max(1, Math.floor(Math.round(px) / 16));
    for (let i = 0; i < layout.lines.length; ++i) {
      const lineY = layout.top + i * layout.lineHeight - dy;
      if (flags & FLAG.shadow) {
        paint.fillStyle = colour(0, 0, 0, 0.45 * alpha);
        paint.fillText(layout.lines[i], layout.left - dx + offset / 2, lineY + offset);
      }
      paint.fillStyle = style;
      paint.fillText(layout.lines[i], layout.left - dx, lineY);
    }
  }
  function textBitmap(text, layout, px, flags, style, alpha) {
    // Whole pixels of margin around the text keep its place within a pixel as drawn directly.
    const originX = Math.floor(layout.left) - Math.ceil(2 * px * layout.lines.length + px);
    const originY = Math.floor(layout.top) - Math.ceil(2 * px);
    const key = `${px}|${flags}|${style}|${alpha}|${layout.left - originX}|` +
                `${layout.top - originY}|${text}`;
    let bitmap = textBitmaps.get(key);
    if (bitmap) return { bitmap, originX, originY };
    const measure = bitmapCanvas(1, 1).getContext('2d');
    measure.font = `${flags & FLAG.bold ? 'bold ' : ''}${px}px ${FONT}`;
    let widest = 0;
    for (const line of layout.lines) widest = Math.max(widest, measure.measureText(line).width);
    const reach = Math.ceil(widest + 4 * px);  // either side of the anchor, whatever the align
    bitmap = bitmapCanvas(2 * (layout.left - originX) + reach,
                          Math.ceil(2 * (layout.top - originY) + layout.lines.length * layout.lineHeight + px));
    fillLines(bitmap.getContext('2d'), layout, px, flags, style, alpha, originX, originY);
    if (textBitmaps.size >= TEXT_BITMAPS) textBitmaps.clear();
    textBitmaps.set(key, bitmap);
    return { bitmap, originX, originY };
  }
  function bitmapCanvas(w, h) {
    const image = document.createElement('canvas');
    image.width = Math.max(1, Math.ceil(w));
    image.height = Math.max(1, Math.ceil(h));
    return image;
  }

  function paintText(text, x, y, w, h, px, flags, style, alpha, box) {
    const layout = textLines(text, x, y, w, h, px, flags);
    const { bitmap, originX, originY } = textBitmap(text, layout, px, flags, style, alpha);
    drawWithin(bitmap, originX, originY, box);
  }

  const host = {
    recordStride: R.stride,

    paintMs: 0,  // time spent painting, for the frame benchmark
    draw(records, count, text, width, height, rects, lists) {
      if (canvas.width !== width || canvas.height !== height) {  // resizing
        lastFrame = null;
        return false;
      }
      const started = performance.now();
      forgetState();
      // Only the damaged rectangles are painted again; the canvas keeps the rest. Each paints
      // only the records the game found may reach it, and each of those only within it.
      for (let i = 0, at = 0; i < rects.length; i += 4) {
        const n = lists[at++];
        const box = rects[i] <= 0 && rects[i + 1] <= 0 && rects[i + 2] >= width &&
                    rects[i + 3] >= height ? null :
          [rects[i], rects[i + 1], rects[i] + rects[i + 2], rects[i + 1] + rects[i + 3]];
        this.paint(records, text, lists, at, at + n, box);
        at += n;
      }
      lastFrame = { records: records.byteOffset, count, text: text.byteOffset,
                    textBytes: text.length };
      this.paintMs += performance.now() - started;
      if (this.afterDraw) this.afterDraw(records, count, text);
      return true;
    },
    afterDraw: null,  // a test's look at the frame just painted (dotlink.compareWithWholeRepaint)
    // Paints the records `order[from]` to `order[to - 1]`, or records `from` to `to - 1` when
    // there is no order, within `box` (whole canvas pixels) or everywhere when it is null. The
    // game grows each damaged rectangle over every curved shape it cuts, so curves come whole.
    paint(records, text, order, from, to, box = null) {
      for (let k = from; k < to; ++k) {
        const o = (order ? order[k] : k) * R.stride;
        const x = records[o + R.left], y = records[o + R.top];
        const w = records[o + R.width], h = records[o + R.height];
        const a = records[o + R.alpha];
        const flags = records[o + R.flags];
        const kind = records[o + R.kind];
        const style = kind === KIND.rectangle && flags & FLAG.backdrop ? null :
          colour(records[o + R.red], records[o + R.green], records[o + R.blue], a);
        switch (kind) {
          case KIND.rectangle:
            if (flags & FLAG.backdrop) {
              drawWithin(backdrop(w, h, records[o + R.red], records[o + R.green],
                                  records[o + R.blue]), x, y, box);
            } else if (records[o + R.radius] > 0.5) {
              fillBox(x, y, w, h, records[o + R.radius], style);
            } else {
              fillRectWithin(x, y, w, h, style, box);
            }
            break;
          case KIND.disc:
            setFill(style);
            context.beginPath();
            context.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
            context.fill();
            break;
          case KIND.text:
            if (a > 0 && records[o + R.font] >= 1) {
              const start = records[o + R.textStart];
              const words = textAt(text, start, records[o + R.textBytes]);
              paintText(words, x, y, w, h, records[o + R.font], flags, style, a, box);
            }
            break;
          case KIND.sprite: {
            fillBox(x, y, w, h, records[o + R.radius], style);
            const start = records[o + R.textStart];
            const name = textAt(text, start, records[o + R.textBytes]);
            const shapes = sprites[name];
            if (shapes) paintSprite(shapes, x + w / 2, y + h / 2, Math.min(w, h) * spriteSide);
            break;
          }
        }
      }
    },
    // The last painted frame's texts and their boxes, for the tests: read again from the
    // game's memory, which keeps the frame until it draws the next one.
    drawnTexts() {
      if (!lastFrame) return [];
      const records = game.HEAPF32.subarray(lastFrame.records >> 2,
                                            (lastFrame.records >> 2) + lastFrame.count * R.stride);
      const text = game.HEAPU8.subarray(lastFrame.text, lastFrame.text + lastFrame.textBytes);
      const texts = [];
      for (let o = 0; o < records.length; o += R.stride) {
        if (records[o + R.kind] !== KIND.text || !(records[o + R.alpha] > 0) ||
            !(records[o + R.font] >= 1)) continue;
        const start = records[o + R.textStart];
        texts.push({ text: textAt(text, start, records[o + R.textBytes]),
                     box: [records[o + R.left], records[o + R.top], records[o + R.width],
                           records[o + R.height]] });
      }
      return texts;
    },

    capturePng() {
      try {
        const data = canvas.toDataURL('image/png');
        const binary = atob(data.slice(data.indexOf(',') + 1));
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
        return bytes;
      } catch (error) {
        return null;
      }
    },

    // Sound: browsers start audio suspended until a touch; clips asked for before are lost.
    audio: null,
    clips: new Map(),
    heard: [],
    unlockAudio() {
      if (!this.audio) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
          this.audio = new Context();
        } catch (error) {
          return;  // no audio: the game stays silent
        }
      }
      if (this.audio.state === 'suspended') this.audio.resume().catch(() => {});
    },
    // A buffer source plays once, and making and connecting one costs more than starting it:
    // each clip keeps a few made ahead between frames, so a frame that plays one (a cut, a
    // join) only starts it.
    readySources: new Map(),
    refillPending: false,
    refillSources() {
      this.refillPending = false;
      try {
        for (const [name, ready] of this.readySources) {
          while (ready.length < READY_SOURCES) {
            const source = this.audio.createBufferSource();
            source.buffer = this.clips.get(name);
            source.connect(this.audio.destination);
            ready.push(source);
          }
        }
      } catch (error) {
        // made again after the clip is next played
      }
    },
    playSound(name, samples, sampleRate) {
      if (this.heard.push(name) > HEARD_KEPT) this.heard.splice(0, this.heard.length - HEARD_KEPT);
      if (!this.audio) return;
      try {
        if (!this.clips.has(name)) {
          const buffer = this.audio.createBuffer(1, samples.length, sampleRate);
          buffer.getChannelData(0).set(samples);
          this.clips.set(name, buffer);
          this.readySources.set(name, []);
          this.refillSources();
        }
        const ready = this.readySources.get(name);
        if (!ready.length) this.refillSources();
        ready.pop().start();
        if (ready.length < READY_SOURCES - 1 && !this.refillPending) {
          this.refillPending = true;
          setTimeout(() => this.refillSources(), 0);
        }
      } catch (error) {
        // A clip that cannot play is skipped; the game goes on.
      }
    },

    storageAvailable() {
      try {
        return !!window.localStorage && (window.localStorage.getItem('dotlink.preferences'), true);
      } catch (error) {
        return false;
      }
    },
    storageRead(key) {
      try {
        return window.localStorage.getItem(key);
      } catch (error) {
        return null;
      }
    },
    storageWrite(key, value) {
      try {
        window.localStorage.setItem(key, value);
        return true;
      } catch (error) {
        return false;
      }
    },
    // Within the storage, so a value the game could not carry through UTF-8 (a lone surrogate)
    // is copied as it is.
    storageCopy(from, to) {
      try {
        const value = window.localStorage.getItem(from);
        if (value === null) return false;
        window.localStorage.setItem(to, value);
        return true;
      } catch (error) {
        return false;
      }
    },

    shareNative(request) {
      if (!navigator.share || !navigator.canShare) return false;
      let data;
      try {
        const file = new File([request.png], request.fileName || 'dotlink.png',
                              { type: 'image/png' });
        data = { files: [file], text: request.text };
        if (request.subject) data.title = request.subject;
        if (request.link) data.url = request.link;
        if (!navigator.canShare(data)) return false;
      } catch (error) {
        return false;
      }
      navigator.share(data).catch((error) => {
        if (error && error.name === 'AbortError') return;  // the player closed the sheet
        game._dotlink_share_refused();
      });
      return true;
    },
    copyText(text) {
      if (!navigator.clipboard || !navigator.clipboard.writeText) return;
      navigator.clipboard.writeText(text).catch(() => {
        console.warn('dotlink: the browser did not let the message be copied');
      });
    },
    download(bytes, fileName) {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = fileName || 'dotlink.png';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
    },
    // Phones without a motor, and desktop browsers, leave navigator.vibrate out.
    vibrate(milliseconds) {
      if (typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
    },
    openLink(url) {
      if (!/^https?:\/\/[^/]/i.test(url)) return;
      window.open(url, '_blank', 'noopener,noreferrer');
    },
    // The game's news for a screen reader, in the polite live region: what changed in one
    // frame is read as one message, and the same words twice running are read twice.
    announce(text) {
      const earlier = announcedFrame === gameFrames ? announcer.textContent.trim() : '';
      announcedFrame = gameFrames;
      const words = earlier ? `${earlier}. ${text}` : text;
      announcer.textContent = words === announcer.textContent ? `${words}\u00a0` : words;
    },
    // The bars beside the canvas continue the current screen's background, lit from above as
    // its backdrop is, so a phone of any shape looks filled edge to edge.
    background(top, bottom) {
      pageBackground = [colour(...top, 1), colour(...bottom, 1)];
      paintPageBackground();
    }
  };

  // The page around the canvas: the screen's top colour above it, its bottom colour below, and
  // the same gradient as the canvas's backdrop between, so no seam shows at the canvas's edges.
  let pageBackground = null;
  function paintPageBackground() {
    if (!pageBackground) return;
    const box = canvasBox;
    const height = window.innerHeight || 1;
    const [top, bottom] = pageBackground;
    const from = (100 * box.top / height).toFixed(2), to = (100 * box.bottom / height).toFixed(2);
    document.documentElement.style.background =
      `linear-gradient(${top} ${from}%, ${bottom} ${to}%) fixed`;
    document.body.style.background = 'transparent';
  }

  // The canvas's place on the page, as laid out last: asking the page for it on every pointer
  // event cost more than the rest of the event's work.
  let canvasBox = null;
  // The safe area's insets (CSS pixels), as the browser reports them for the page.
  function insets() {
    const style = getComputedStyle(safeArea);
    const px = (value) => parseFloat(value) || 0;
    return { top: px(style.paddingTop), right: px(style.paddingRight),
             bottom: px(style.paddingBottom), left: px(style.paddingLeft) };
  }
  // The largest portrait 9:16 area of the viewport inside its safe area, at the device's pixel
  // ratio: no button lies under a notch or where the phone's edge gestures take the touch.
  // Sizes and offsets are whole device pixels, so the browser never resamples the picture.
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    const inset = insets();
    const viewLeft = Math.round(inset.left * ratio), viewTop = Math.round(inset.top * ratio);
    const viewWidth = Math.max(1, Math.floor(window.innerWidth * ratio) - viewLeft -
                                  Math.round(inset.right * ratio));
    const viewHeight = Math.max(1, Math.floor(window.innerHeight * ratio) - viewTop -
                                   Math.round(inset.bottom * ratio));
    let width = viewWidth, height = Math.round(viewWidth / ASPECT);
    if (height > viewHeight) {
      height = viewHeight;
      width = Math.round(viewHeight * ASPECT);
    }
    width = Math.max(1, width);
    height = Math.max(1, height);
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
    canvas.style.left = `${(viewLeft + Math.round((viewWidth - width) / 2)) / ratio}px`;
    canvas.style.top = `${(viewTop + Math.round((viewHeight - height) / 2)) / ratio}px`;
    canvas.width = width;
    canvas.height = height;
    canvasBox = canvas.getBoundingClientRect();
    paintPageBackground();
    repaint();
  }
  // The next frame paints the whole canvas again (after a resize, or lost contents).
  function repaint() {
    if (game) game._dotlink_resize(canvas.width, canvas.height);
  }

  // A page point (CSS pixels) in game screen pixels, y up from the canvas's bottom edge.
  function toGame(clientX, clientY) {
    const box = canvasBox;
    const x = (clientX - box.left) * (canvas.width / box.width);
    const y = canvas.height - (clientY - box.top) * (canvas.height / box.height);
    return [x, y];
  }
  // Canvas pixels (origin top-left) to page CSS pixels.
  function toPage(x, y) {
    const box = canvasBox;
    return [box.left + x * (box.width / canvas.width), box.top + y * (box.height / canvas.height)];
  }

  // Only the first finger (or the mouse) counts until it lifts; the canvas keeps the pointer
  // while it is down, so a drag that leaves it still ends.
  const POINTER = { down: 0, move: 1, up: 2 };
  let activePointer = null;
  let lastPoint = [0, 0];
  function send(kind, event) {
    lastPoint = toGame(event.clientX, event.clientY);
    game._dotlink_pointer(kind, lastPoint[0], lastPoint[1], event.pointerType === 'mouse' ? 0 : 1);
  }
  function listen() {
    const options = { passive: false };
    canvas.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      host.unlockAudio();
      if (!event.isPrimary) return;
      // A primary pointer going down means no other is: a pointer still held here lost its
      // release (focus moved away), so it ends now.
      if (activePointer !== null) {
        activePointer = null;
        game._dotlink_pointer(POINTER.up, lastPoint[0], lastPoint[1]);
      }
      activePointer = event.pointerId;
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (error) {
        // Synthetic pointers cannot be captured; window listeners still see them lift.
      }
      send(POINTER.down, event);
    }, options);
    const move = (event) => {
      if (event.pointerId === activePointer ||
          (activePointer === null && event.pointerType === 'mouse' && event.target === canvas))
        send(POINTER.move, event);
    };
    const up = (event) => {
      // Strict browsers let audio start on a release only.
      host.unlockAudio();
      if (event.pointerId !== activePointer) return;
      activePointer = null;
      send(POINTER.up, event);
    };
    window.addEventListener('pointermove', move, options);
    window.addEventListener('pointerup', up, options);
    window.addEventListener('pointercancel', up, options);
    canvas.addEventListener('lostpointercapture', up, options);
    // No scrolling, zooming, bouncing or long-press menus anywhere on the page, the bars
    // around the game included; a tap on the page's own button (the update offer) stays a tap.
    const onButton = (event) => event.target instanceof Element && !!event.target.closest('button');
    for (const type of ['touchstart', 'touchmove', 'gesturestart', 'dblclick'])
      document.addEventListener(type, (e) => onButton(e) || e.preventDefault(), options);
    document.addEventListener('touchend', (event) => {
      if (!onButton(event)) event.preventDefault();
      host.unlockAudio();
    }, options);
    document.addEventListener('contextmenu', (event) => event.preventDefault());
    window.addEventListener('keydown', (event) => {
      // The page's button takes its own keys.
      if (onButton(event)) return;
      const name = keyName(event);
      // A held Space or Enter would pick up and put down over and over; arrows repeat.
      if (name === null || (event.repeat && (name === 'space' || name === 'enter'))) return;
      const taken = withString(name, (p) => game._dotlink_key(p)) === 1;
      // Arrows and Space would scroll the page and Tab would leave the canvas; letters keep
      // whatever the browser does with them.
      if (taken && !LETTER.test(name)) event.preventDefault();
    });
  }

  // The keys the game plays with, by the names it knows them by (docs/web.md).
  const NAMED_KEYS = {
    ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down',
    ' ': 'space', Enter: 'enter',
  };
  const LETTER = /^(ctrl\+)?[a-z]$/;
  function keyName(event) {
    if (event.altKey || event.metaKey) return null;
    if (event.key === 'Tab') return event.ctrlKey ? null : event.shiftKey ? 'shift+tab' : 'tab';
    if (Object.hasOwn(NAMED_KEYS, event.key)) return event.ctrlKey ? null : NAMED_KEYS[event.key];
    if (/^[a-zA-Z]$/.test(event.key)) return (event.ctrlKey ? 'ctrl+' : '') + event.key.toLowerCase();
    return null;
  }

  // True when the frame solved a level.
  function runGameFrame(seconds) {
    ++gameFrames;
    return game._dotlink_frame(seconds) === 1;
  }

  // One game frame per animation frame; none while the page is hidden.
  let timing = null;  // the frame benchmark under way (dotlink.timeAnimationFrames)
  let lastTime = null;
  let frameRequest = null;
  let stopped = false;
  function frame(time) {
    frameRequest = null;
    if (document.hidden || stopped) {
      lastTime = null;
      return;
    }
    const seconds = lastTime === null ? 1 / 60 : (time - lastTime) / 1000;
    lastTime = time;
    try {
      const started = performance.now();
      if (timing) timing.before();
      if (runGameFrame(Math.min(Math.max(seconds, 0), LONGEST_FRAME)) && window.dotlinkOffline)
        window.dotlinkOffline.solved();
      if (timing) timing.after(performance.now() - started);
    } catch (error) {
      // A fault the game did not handle: say so rather than play on in an unknown state.
      stopped = true;
      fail(`the game stopped (${error})`);
      return;
    }
    if (firstFrameMs === null) {
      firstFrameMs = performance.now();
      message.remove();
    }
    frameRequest = requestAnimationFrame(frame);
  }
  function resume() {
    if (!game || stopped || document.hidden || frameRequest !== null) return;
    lastTime = null;
    // A browser may drop a hidden page's canvas pixels.
    repaint();
    frameRequest = requestAnimationFrame(frame);
  }
  // A phone may discard a hidden tab without another frame: what is in progress is kept now.
  const hidden = () => {
    if (game && !stopped) game._dotlink_hidden();
  };
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) hidden();
    resume();
  });
  window.addEventListener('pagehide', hidden);
  // Another tab of the game saved (or the storage was cleared): this one takes its entries in,
  // so neither tab's next save drops the other's.
  window.addEventListener('storage', (event) => {
    if (game && !stopped && (event.key === null || event.key === 'dotlink.preferences'))
      game._dotlink_storage_changed();
  });
  canvas.addEventListener('contextrestored', repaint);
  window.addEventListener('resize', layOut);
  window.addEventListener('orientationchange', layOut);

  // The test interface (docs/web.md).
  function call(name, out, argument) {
    const buffer = game._malloc(16);
    try {
      const error = game[name](argument, buffer);
      if (error) throw new Error(game.UTF8ToString(error));
      return Array.from(game.HEAPF32.subarray(buffer >> 2, (buffer >> 2) + out));
    } finally {
      game._free(buffer);
    }
  }
  function withString(text, use) {
    const bytes = game.lengthBytesUTF8(text) + 1;
    const pointer = game._malloc(bytes);
    try {
      game.stringToUTF8(text, pointer, bytes);
      return use(pointer);
    } finally {
      game._free(pointer);
    }
  }
  const ratio = () => canvasBox.width / canvas.width;
  window.dotlink = {
    get firstFrameMs() { return firstFrameMs; },
    rect(name) {
      const [x, y, w, h] = withString(String(name), (p) => call('_dotlink_rect', 4, p));
      const [left, top] = toPage(x, y);
      return { x: left, y: top, width: w * ratio(), height: h * ratio() };
    },
    box(number) {
      const [x, y] = call('_dotlink_box', 2, number | 0);
      const [left, top] = toPage(x, y);
      return { x: left, y: top };
    },
    label(name) {
      return withString(String(name), (p) => {
        const status = game._malloc(4);
        try {
          const text = game.UTF8ToString(game._dotlink_label(p, status));
          if (!game.HEAP32[status >> 2]) throw new Error(text);
          return text;
        } finally {
          game._free(status);
        }
      });
    },
    visible(name) {
      const shown = withString(String(name), (p) => game._dotlink_visible(p));
      if (shown < 0) throw new Error(`no single object named '${name}'`);
      return shown === 1;
    },
    level() {
      return game._dotlink_level();
    },
    pref(key) {
      return withString(String(key), (p) => game._dotlink_pref(p));
    },
    // The box of the text last painted with exactly these words (also texts no scene object
    // holds, such as the share panel's), or null.
    drawn(words) {
      const found = host.drawnTexts().find((t) => t.text === words);
      if (!found) return null;
      const [x, y, w, h] = found.box;
      const [left, top] = toPage(x, y);
      return { x: left, y: top, width: w * ratio(), height: h * ratio() };
    },
    sounds() {
      return host.heard.splice(0);
    },
    // The mean milliseconds of a first hint's work (the solver, then the choice) on stored level
    // `level`, over `repeats` runs.
    timeHint(level, repeats) {
      const ms = game._dotlink_time_hint(level | 0, repeats | 0);
      if (ms < 0) throw new Error(`no hint timing for level ${level}`);
      return ms;
    },
    // The next painted frame as the damaged rectangles left it, against the same draw list
    // painted whole: resolves to the number of canvas bytes that differ and the largest
    // difference of one.
    compareWithWholeRepaint() {
      return new Promise((resolve) => {
        host.afterDraw = (records, count, text) => {
          host.afterDraw = null;
          const { width, height } = canvas;
          const damaged = context.getImageData(0, 0, width, height).data;
          host.paint(records, text, null, 0, count);
          const whole = context.getImageData(0, 0, width, height).data;
          let bytes = 0, largest = 0;
          for (let i = 0; i < whole.length; ++i) {
            const difference = Math.abs(damaged[i] - whole[i]);
            if (difference) ++bytes;
            largest = Math.max(largest, difference);
          }
          resolve({ bytes, largest });
        };
      });
    },
    // Times the next `frames` animation frames as the page runs them, the held pointer moving
    // to the next of `points` (page CSS pixels) before each: resolves to the mean milliseconds
    // each frame's work took (game and painting commands, nothing read back).
    timeAnimationFrames(frames, points) {
      return new Promise((resolve) => {
        let done = 0, busy = 0;
        timing = {
          before() {
            const [x, y] = toGame(points[done % points.length].x, points[done % points.length].y);
            game._dotlink_pointer(POINTER.move, x, y);
          },
          after(ms) {
            busy += ms;
            if (++done < frames) return;
            timing = null;
            resolve({ frameMs: busy / frames });
          }
        };
      });
    },
    // Runs `frames` game frames at once, the held pointer moving through `points` (page CSS
    // pixels) in turn: the mean milliseconds a whole frame took, and of that the painting.
    timeFrames(frames, points) {
      host.paintMs = 0;
      const started = performance.now();
      for (let i = 0; i < frames; ++i) {
        if (points && points.length) {
          const point = points[i % points.length];
          const [x, y] = toGame(point.x, point.y);
          game._dotlink_pointer(POINTER.move, x, y);
        }
        runGameFrame(1 / 60);
        // Reading a pixel waits for the frame to be rasterised, as showing it would.
        context.getImageData(0, 0, 1, 1);
      }
      return { frameMs: (performance.now() - started) / frames, paintMs: host.paintMs / frames };
    }
  };

  function fail(text) {
    message.textContent = text;
    if (!message.isConnected) document.body.appendChild(message);
    console.error(`dotlink: ${text}`);
  }

  layOut();
  // The game's standard error carries its one-line fault reports: errors on the console.
  const report = (text) => console.error(text);
  const locateFile = (file, folder) => folder + file + build;
  // This build's files could not all be had: when the site has a newer build, the page offers
  // it as well as saying so.
  function cannotLoad(error) {
    fail(`the game could not load (${error})`);
    if (window.dotlinkOffline) window.dotlinkOffline.stale();
  }
  // The game's code, checked against its hash as it arrives; compiled while it streams in.
  function instantiateWasm(imports, receive) {
    fetch(locateFile('dotlink.wasm', ''), codeHash ? { integrity: codeHash } : {})
      .then((response) => {
        if (!response.ok) throw new Error(`dotlink.wasm: ${response.status}`);
        const type = response.headers.get('Content-Type') || '';
        if (WebAssembly.instantiateStreaming && type.startsWith('application/wasm'))
          return WebAssembly.instantiateStreaming(response, imports);
        return response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
      })
      .then((made) => receive(made.instance, made.module), cannotLoad);
    return {};
  }
  if (typeof createDotlink !== 'function') {
    cannotLoad('dotlink.js did not load');
    return;
  }
  const options = { dotlinkHost: host, printErr: report, locateFile, instantiateWasm };
  createDotlink(options).then((module) => {
    game = module;
    const art = JSON.parse(game.UTF8ToString(game._dotlink_sprites()));
    const [r, g, b, a] = art.ink;
    spriteInk = `rgba(${r},${g},${b},${a / 255})`;
    spriteSide = art.side;
    sprites = art.sprites;
    if (game._dotlink_start(canvas.width, canvas.height) !== 0) {
      fail('the game could not start');
      return;
    }
    listen();
    resume();
  }, cannotLoad);
})();
