// The page's side of the browser backend (declared in BrowserGlue.h): the canvas's 2D drawing and
// the browser's own text shaping, Web Audio, local storage, the clipboard and the page's address.
// Linked by emcc with --js-library.

mergeInto(LibraryManager.library, {
  $PD: {
    canvas: null,
    ctx: null,
    fonts: {},
    hasLang: false,
    // At most two canvas pixels per CSS pixel: sharper costs fill time and no one sees it.
    maxRatio: 2,

    // Families by script, where the browser's default would pick the wrong Han glyphs or none.
    family: function(language) {
      var l = language.toLowerCase();
      if (l.indexOf('ja') === 0) return '"Hiragino Sans", "Noto Sans CJK JP", "Noto Sans JP", "Yu Gothic", sans-serif';
      if (l.indexOf('ko') === 0) return '"Apple SD Gothic Neo", "Noto Sans CJK KR", "Noto Sans KR", "Malgun Gothic", sans-serif';
      if (l.indexOf('zh') === 0) {
        return /hant|tw|hk|mo/.test(l) ? '"PingFang TC", "Noto Sans CJK TC", "Noto Sans TC", "Microsoft JhengHei", sans-serif'
                                       : '"PingFang SC", "Noto Sans CJK SC", "Noto Sans SC", "Microsoft YaHei", sans-serif';
      }
      return '"Noto Sans", Roboto, "Helvetica Neue", Arial, sans-serif';
    },

    // The font of a size and language, with the line metrics that measuring and drawing share.
    font: function(pixels, language) {
      var key = pixels + '|' + language;
      var f = PD.fonts[key];
      if (f) return f;
      var ctx = PD.ctx;
      f = {css: pixels + 'px ' + PD.family(language), rtl: /^(ar|he|fa|ur)(\b|_|-|$)/i.test(language), language: language};
      ctx.font = f.css;
      var m = ctx.measureText('Hg');
      f.ascent = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : 0.9 * pixels;
      var descent = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : 0.25 * pixels;
      f.height = f.ascent + descent;
      f.skip = f.height;
      PD.fonts[key] = f;
      return f;
    },

    useFont: function(f) {
      var ctx = PD.ctx;
      ctx.font = f.css;
      ctx.direction = f.rtl ? 'rtl' : 'ltr';
      if (PD.hasLang) ctx.lang = f.language;
    },

    color: function(r, g, b) {
      return 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ')';
    },

    text: function(text, f, x, y, alignX, turn) {
      var ctx = PD.ctx;
      PD.useFont(f);
      ctx.textAlign = 'left';
      ctx.textBaseline = 'alphabetic';
      var lines = text.split('\n');
      var top = -((lines.length - 1) * f.skip + f.height) / 2;
      // Whole pixels keep unturned glyphs crisp.
      if (turn) {
        ctx.setTransform(1, 0, 0, 1, x, y);
        ctx.rotate(turn);
      } else {
        ctx.setTransform(1, 0, 0, 1, Math.round(x), Math.round(y));
      }
      for (var i = 0; i < lines.length; ++i) {
        var width = alignX === 0 ? 0 : ctx.measureText(lines[i]).width;
        ctx.fillText(lines[i], Math.round(-alignX * width), Math.round(top + i * f.skip + f.ascent));
      }
    },

    roundedRect: function(ctx, w, h, r) {
      var x = -w / 2, y = -h / 2;
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
    },
  },

  pd_canvas_open__deps: ['$PD'],
  pd_canvas_open: function() {
    PD.canvas = document.getElementById('game');
    PD.ctx = PD.canvas.getContext('2d', {alpha: false});
    PD.hasLang = 'lang' in PD.ctx;
  },

  pd_canvas_fit__deps: ['$PD'],
  pd_canvas_fit: function() {
    var c = PD.canvas;
    var ratio = Math.min(window.devicePixelRatio || 1, PD.maxRatio);
    var w = Math.max(1, Math.round(c.clientWidth * ratio)), h = Math.max(1, Math.round(c.clientHeight * ratio));
    if (c.width === w && c.height === h) return 0;
    c.width = w;
    c.height = h;
    return 1;
  },

  pd_canvas_width__deps: ['$PD'],
  pd_canvas_width: function() { return PD.canvas.width; },
  pd_canvas_height__deps: ['$PD'],
  pd_canvas_height: function() { return PD.canvas.height; },
  pd_canvas_css_width__deps: ['$PD'],
  pd_canvas_css_width: function() { return PD.canvas.clientWidth; },
  pd_canvas_css_height__deps: ['$PD'],
  pd_canvas_css_height: function() { return PD.canvas.clientHeight; },

  // Commands as CanvasCommands lays them out, kStride floats each.
  pd_draw__deps: ['$PD'],
  pd_draw: function(numbers, count, texts, background) {
    var ctx = PD.ctx, c = PD.canvas, f = HEAPF32, p = numbers >> 2;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#' + ((background >>> 0) + 0x1000000).toString(16).slice(1);
    ctx.fillRect(0, 0, c.width, c.height);
    for (var i = 0; i < count; ++i, p += 15) {
      var op = f[p], x = f[p + 1], y = f[p + 2], w = f[p + 3], h = f[p + 4], turn = f[p + 5];
      ctx.fillStyle = PD.color(f[p + 6], f[p + 7], f[p + 8]);
      ctx.globalAlpha = f[p + 9];
      if (op === 5) {
        var t = (texts >> 2) + 2 * f[p + 14];
        PD.text(UTF8ToString(HEAPU32[t]), PD.font(f[p + 12], UTF8ToString(HEAPU32[t + 1])), x, y, f[p + 13], turn);
        continue;
      }
      ctx.setTransform(1, 0, 0, 1, x, y);
      if (turn) ctx.rotate(turn);
      if (op === 3) {
        ctx.fillRect(-w / 2, -h / 2, w, h);
        continue;
      }
      ctx.beginPath();
      if (op === 0) {
        ctx.ellipse(0, 0, w / 2, h / 2, 0, 0, 2 * Math.PI);
        ctx.fill();
      } else if (op === 1) {
        var inner = f[p + 11];
        ctx.ellipse(0, 0, w / 2, h / 2, 0, 0, 2 * Math.PI);
        ctx.ellipse(0, 0, inner * w / 2, inner * h / 2, 0, 2 * Math.PI, 0, true);
        ctx.fill('evenodd');
      } else if (op === 2) {
        ctx.moveTo(0, -h / 2);
        ctx.lineTo(w / 2, h / 2);
        ctx.lineTo(-w / 2, h / 2);
        ctx.closePath();
        ctx.fill();
      } else if (op === 4) {
        PD.roundedRect(ctx, w, h, f[p + 10]);
        ctx.fill();
      } else if (op === 6) {
        // The band between the box and a box inside it by the band's width.
        var band = f[p + 11], corner = f[p + 10];
        PD.roundedRect(ctx, w, h, corner);
        PD.roundedRect(ctx, w - 2 * band, h - 2 * band, Math.max(0, corner - band));
        ctx.fill('evenodd');
      }
    }
  },

  pd_measure__deps: ['$PD'],
  pd_measure: function(text, pixels, language, size) {
    var f = PD.font(pixels, UTF8ToString(language));
    PD.useFont(f);
    var lines = UTF8ToString(text).split('\n');
    var widest = 0;
    for (var i = 0; i < lines.length; ++i) widest = Math.max(widest, PD.ctx.measureText(lines[i]).width);
    HEAPF32[size >> 2] = Math.ceil(widest);
    HEAPF32[(size >> 2) + 1] = Math.ceil((lines.length - 1) * f.skip + f.height);
  },

  pd_capture_png__deps: ['$PD', 'malloc'],
  pd_capture_png: function(length) {
    var url = PD.canvas.toDataURL('image/png');
    var bytes = atob(url.substring(url.indexOf(',') + 1));
    var out = _malloc(bytes.length);
    if (!out) return 0;
    for (var i = 0; i < bytes.length; ++i) HEAPU8[out + i] = bytes.charCodeAt(i);
    HEAP32[length >> 2] = bytes.length;
    return out;
  },

  // ---- Web Audio ----

  $PDA: {
    ctx: null,
    clips: [],
    voices: {},
    next: 1,
    unlocked: false,

    start: function(id, v) {
      var ctx = PDA.ctx;
      v.gain = ctx.createGain();
      v.gain.gain.value = v.muted ? 0 : v.volume;
      v.gain.connect(ctx.destination);
      v.source = ctx.createBufferSource();
      v.source.buffer = v.clip.buffer;
      v.source.loop = v.loop;
      v.source.connect(v.gain);
      v.source.onended = function() { delete PDA.voices[id]; };
      v.source.start();
    },
  },

  pd_audio_open__deps: ['$PDA'],
  pd_audio_open: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    PDA.ctx = new Context();
    // Browsers start sound only from a player's gesture.
    var unlock = function() {
      PDA.unlocked = true;
      if (document.visibilityState !== 'hidden' && PDA.ctx.state !== 'running') PDA.ctx.resume();
    };
    ['touchend', 'mousedown', 'keydown', 'pointerup'].forEach(function(type) {
      window.addEventListener(type, unlock, true);
    });
    // A hidden page is the background: its music must not go on.
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') PDA.ctx.suspend();
      else if (PDA.unlocked) PDA.ctx.resume();
    });
    return 1;
  },

  pd_audio_load__deps: ['$PDA'],
  pd_audio_load: function(bytes, length) {
    var clip = {buffer: null, failed: false, waiting: []};
    PDA.clips.push(clip);
    var id = PDA.clips.length;
    var copy = HEAPU8.slice(bytes, bytes + length).buffer;
    PDA.ctx.decodeAudioData(copy, function(buffer) {
      clip.buffer = buffer;
      clip.waiting.forEach(function(w) { if (PDA.voices[w.id]) PDA.start(w.id, w.voice); });
      clip.waiting = [];
    }, function(error) {
      clip.failed = true;
      clip.waiting.forEach(function(w) { delete PDA.voices[w.id]; });
      out('Sound: the browser cannot decode clip ' + id + ' (' + error + ')');
    });
    return id;
  },

  pd_audio_play__deps: ['$PDA'],
  pd_audio_play: function(clip, loop, volume) {
    var c = PDA.clips[clip - 1];
    if (!c || c.failed) return 0;
    var id = PDA.next++;
    var v = {clip: c, loop: !!loop, volume: volume, muted: false, source: null, gain: null};
    PDA.voices[id] = v;
    if (c.buffer) PDA.start(id, v);
    else c.waiting.push({id: id, voice: v});
    return id;
  },

  pd_audio_stop__deps: ['$PDA'],
  pd_audio_stop: function(voice) {
    var v = PDA.voices[voice];
    if (!v) return;
    delete PDA.voices[voice];
    if (v.source) {
      v.source.onended = null;
      v.source.stop();
    }
  },

  pd_audio_playing__deps: ['$PDA'],
  pd_audio_playing: function(voice) { return PDA.voices[voice] ? 1 : 0; },

  pd_audio_mute__deps: ['$PDA'],
  pd_audio_mute: function(voice, muted) {
    var v = PDA.voices[voice];
    if (!v) return;
    v.muted = !!muted;
    if (v.gain) v.gain.gain.value = v.muted ? 0 : v.volume;
  },

  // ---- Local storage: bytes one per character, so any blob comes back as it went in ----

  $PDS: {
    text: function(s) {
      var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
      stringToUTF8(s, p, n);
      return p;
    },
    why: function(e) { return (e && e.name ? e.name + ': ' : '') + (e && e.message ? e.message : String(e)); },
  },

  pd_store_problem__deps: ['$PDS', 'malloc'],
  pd_store_problem: function() {
    try {
      if (!window.localStorage) return PDS.text('this browser has no local storage');
      window.localStorage.getItem('pindrift/');
      return 0;
    } catch (e) {
      return PDS.text('the browser keeps no local storage for this page (' + PDS.why(e) + ')');
    }
  },

  pd_store_get__deps: ['malloc'],
  pd_store_get: function(key, length) {
    var value = null;
    try { value = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { value = null; }
    if (value === null) return 0;
    var out = _malloc(value.length + 1);
    for (var i = 0; i < value.length; ++i) HEAPU8[out + i] = value.charCodeAt(i);
    HEAP32[length >> 2] = value.length;
    return out;
  },

  pd_store_set__deps: ['$PDS', 'malloc'],
  pd_store_set: function(key, bytes, length) {
    var parts = [];
    for (var i = 0; i < length; i += 8192) {
      parts.push(String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(length, i + 8192))));
    }
    try {
      window.localStorage.setItem(UTF8ToString(key), parts.join(''));
      return 0;
    } catch (e) {
      return PDS.text('the browser refused the write (' + PDS.why(e) + ')');
    }
  },

  pd_store_remove: function(key) {
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
  },

  // ---- The rest of the page ----

  pd_clipboard: function(text) {
    var t = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(t).catch(function(e) { out('Share: the browser refused the clipboard (' + e + ')'); });
      return 1;
    }
    // Pages served without https have no clipboard object; the old copy command still works there.
    var area = document.createElement('textarea');
    area.value = t;
    document.body.appendChild(area);
    area.select();
    var copied = false;
    try { copied = document.execCommand('copy'); } catch (e) { copied = false; }
    document.body.removeChild(area);
    return copied ? 1 : 0;
  },

  pd_open_url: function(url) {
    var opened = window.open(UTF8ToString(url), '_blank');
    if (!opened) return 0;
    opened.opener = null;
    return 1;
  },

  pd_language__deps: ['$PDS', 'malloc'],
  pd_language: function() {
    var tag = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    return PDS.text(tag);
  },

  // Browsers name no machine: a random identifier made at the first visit stands for it.
  pd_machine_id__deps: ['$PDS', 'malloc'],
  pd_machine_id: function() {
    var key = 'pindrift/machine-id';
    var id = null;
    try { id = window.localStorage.getItem(key); } catch (e) { id = null; }
    if (!id) {
      var bytes = new Uint8Array(16);
      crypto.getRandomValues(bytes);
      id = Array.prototype.map.call(bytes, function(b) { return (b + 0x100).toString(16).slice(1); }).join('');
      try { window.localStorage.setItem(key, id); } catch (e) {}
    }
    return PDS.text(id);
  },

  pd_page_option__deps: ['$PDS', 'malloc'],
  pd_page_option: function(name) {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    return value === null ? 0 : PDS.text(value);
  },

  pd_now: function() { return performance.now(); },

  pd_answer_questions__deps: ['$PDS', 'malloc', 'free', 'pd_answer'],
  pd_answer_questions: function() {
    window.pindrift = window.pindrift || {};
    window.pindrift.ask = function(question) {
      var q = PDS.text(String(question));
      var answer = UTF8ToString(_pd_answer(q));
      _free(q);
      return answer;
    };
  },
});
