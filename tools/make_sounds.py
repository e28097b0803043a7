#!/usr/bin/env python3
"""Writes the game's sounds into assets/sounds/ (mono 16-bit PCM WAV).

Standard library only and seeded, so the same script always gives the same files. The WAVs are
committed; run this only to change them:  python3 tools/make_sounds.py [out_dir]
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

TAU = 2.0 * math.pi
EFFECT_RATE = 44100
MUSIC_RATE = 22050          # ambient pads lose nothing at half rate, and the file stays ~1 MB
EFFECT_PEAK_DB = -3.0
LAUNCH_PEAK_DB = -12.0      # heard at every tap, so well under the effects that mark events
MUSIC_PEAK_DB = -12.0
EDGE_FADE = 0.004           # seconds faded at each end of an effect, so it never starts on a step


def db(value):
    return 10.0 ** (value / 20.0)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def normalise(samples, peak_db):
    peak = max(abs(s) for s in samples)
    gain = db(peak_db) / peak
    return [s * gain for s in samples]


def edge_fades(samples, rate, seconds=EDGE_FADE):
    n = min(len(samples) // 2, int(seconds * rate))
    for i in range(n):
        g = 0.5 - 0.5 * math.cos(math.pi * i / n)   # raised cosine: no corner at either end
        samples[i] *= g
        samples[-1 - i] *= g
    samples[0] = samples[-1] = 0.0
    return samples


def one_pole_lowpass(samples, rate, cutoff):
    a = math.exp(-TAU * cutoff / rate)
    out, y = [], 0.0
    for s in samples:
        y = (1.0 - a) * s + a * y
        out.append(y)
    return out


def write_wav(path, samples, rate):
    frames = bytearray()
    for s in samples:
        v = int(round(s * 32767.0))
        frames += struct.pack('<h', max(-32767, min(32767, v)))
    with wave.open(str(path), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


# ---- Effects ------------------------------------------------------------------------------

def shot():
    """A soft pop: a sine whose pitch drops quickly, gone in about a tenth of a second."""
    rate, length = EFFECT_RATE, 0.15
    out, phase = [], 0.0
    for i in range(int(length * rate)):
        t = i / rate
        freq = 620.0 * (1.0 + 0.6 * math.exp(-t / 0.012))     # the drop gives the "pop"
        phase += TAU * freq / rate
        attack = min(1.0, t / 0.003)
        body = math.exp(-t / 0.032)
        out.append(attack * body * (math.sin(phase) + 0.25 * math.sin(2.0 * phase) * math.exp(-t / 0.01)))
    return edge_fades(normalise(out, EFFECT_PEAK_DB), rate)


def launch():
    """A quiet dull tick as a dot leaves the column: it answers the tap at once, well under the
    pop of the same dot reaching the target."""
    rate, length = EFFECT_RATE, 0.07
    noise = random.Random(7)
    out, phase = [], 0.0
    for i in range(int(length * rate)):
        t = i / rate
        freq = 190.0 * (1.0 + 1.5 * math.exp(-t / 0.006))
        phase += TAU * freq / rate
        attack = min(1.0, t / 0.002)
        thump = math.sin(phase) * math.exp(-t / 0.014)
        click = 0.35 * noise.uniform(-1.0, 1.0) * math.exp(-t / 0.004)
        out.append(attack * (thump + click))
    out = one_pole_lowpass(out, rate, 2500.0)
    return edge_fades(normalise(out, LAUNCH_PEAK_DB), rate)


def bell(t, freq):
    """A small glassy bell: two inharmonic partials that die away faster than the fundamental."""
    if t < 0.0:
        return 0.0
    attack = min(1.0, t / 0.004)
    return attack * (math.sin(TAU * freq * t) * math.exp(-t / 0.22)
                     + 0.35 * math.sin(TAU * 2.0 * freq * t) * math.exp(-t / 0.09)
                     + 0.12 * math.sin(TAU * 3.01 * freq * t) * math.exp(-t / 0.04))


def pass_chime():
    """A bright rising arpeggio up a major chord, the top note left to ring."""
    rate, length = EFFECT_RATE, 0.6
    notes = [(0.00, 74, 0.8), (0.07, 78, 0.8), (0.14, 81, 0.85), (0.21, 86, 1.0)]   # D5 F#5 A5 D6
    out = []
    for i in range(int(length * rate)):
        t = i / rate
        tail = min(1.0, (length - t) / 0.12)       # lands softly on the file's end
        out.append(tail * sum(v * bell(t - start, midi_hz(n)) for start, n, v in notes))
    return edge_fades(normalise(out, EFFECT_PEAK_DB), rate)


def fail_tone():
    """A soft low tone that sighs down a fourth, warm rather than harsh."""
    rate, length = EFFECT_RATE, 0.5
    out, phase = [], 0.0
    start_hz, end_hz = midi_hz(57), midi_hz(52)      # A3 gliding to E3
    for i in range(int(length * rate)):
        t = i / rate
        glide = 0.5 - 0.5 * math.cos(math.pi * min(1.0, t / 0.38))
        freq = start_hz * (end_hz / start_hz) ** glide
        freq *= 1.0 + 0.004 * math.sin(TAU * 5.0 * t)   # a faint waver
        phase += TAU * freq / rate
        attack = min(1.0, t / 0.025)
        release = min(1.0, (length - t) / 0.25)
        release = release * release * (3.0 - 2.0 * release)
        tone = math.sin(phase) + 0.18 * math.sin(3.0 * phase) + 0.08 * math.sin(2.0 * phase)
        out.append(attack * release * tone)
    out = one_pole_lowpass(out, rate, 1400.0)
    return edge_fades(normalise(out, EFFECT_PEAK_DB), rate)


# ---- Music --------------------------------------------------------------------------------

BPM = 84                         # 22050 * 60 / 84 = 15750 samples a beat, exactly
BEATS_PER_BAR = 4
BARS = 8
# Two bars each, as pad voicing and bass root: I - vi - IV - V in D, soft colour notes added.
PROGRESSION = [
    ([62, 66, 69, 73, 76], 50),  # Dmaj9 over D3
    ([62, 66, 69, 71, 74], 47),  # Bm7 over B2
    ([62, 67, 71, 74, 78], 43),  # Gmaj7 over G2
    ([61, 64, 69, 71, 76], 45),  # Aadd9 over A2, leads home to D
]
ARP_SCALE = [62, 64, 66, 69, 71, 74, 76, 78, 81]   # D major pentatonic, so any step sounds right


def add_note(loop, rate, start, length, voice):
    """Adds voice(t) for t in [0, length) at 'start' seconds, wrapping past the loop's end."""
    n = len(loop)
    first = int(round(start * rate))
    for i in range(int(length * rate)):
        loop[(first + i) % n] += voice(i / rate)


def pad_voice(freq, length, gain, release):
    attack = 0.9
    detune = 2.0 ** (3.0 / 1200.0)             # two oscillators 3 cents apart give a slow shimmer

    def voice(t):
        if t < attack:
            env = math.sin(0.5 * math.pi * t / attack) ** 2
        elif t > length - release:
            x = max(0.0, (length - t) / release)
            env = x * x * (3.0 - 2.0 * x)
        else:
            env = 1.0
        a = TAU * freq * t
        b = a * detune
        # Mellow on purpose: the fundamental with only a touch of the 2nd and 3rd harmonics.
        tone = (math.sin(a) + math.sin(b) + (math.sin(3.0 * a) + math.sin(3.0 * b)) / 12.0
                + (math.sin(2.0 * a) + math.sin(2.0 * b)) * 0.08)
        return gain * env * tone
    return voice


def bass_voice(freq, length, gain):
    def voice(t):
        env = min(1.0, t / 0.25) * min(1.0, max(0.0, (length - t) / 1.2))
        return gain * env * (math.sin(TAU * freq * t) + 0.15 * math.sin(TAU * 2.0 * freq * t))
    return voice


def pluck_voice(freq, gain):
    def voice(t):
        env = min(1.0, t / 0.006) * math.exp(-t / 0.45)
        return gain * env * (math.sin(TAU * freq * t) + 0.3 * math.sin(TAU * 2.0 * freq * t) * math.exp(-t / 0.15))
    return voice


def circular_echo(loop, delay, feedback, rounds=8):
    """A feedback echo on a loop: the echoes of the end carry on into the start, as they will
    when the loop repeats."""
    n = len(loop)
    out = list(loop)
    for _ in range(rounds):         # feedback ** rounds is far below one bit
        out = [loop[i] + feedback * out[(i - delay) % n] for i in range(n)]
    return out


def music():
    rate = MUSIC_RATE
    beat = 60.0 / BPM
    beat_samples = rate * 60 // BPM
    assert beat_samples * BPM == rate * 60, "the loop must be a whole number of samples a beat"
    n = beat_samples * BEATS_PER_BAR * BARS
    loop = [0.0] * n
    rng = random.Random(84)
    chord_len = 2 * BEATS_PER_BAR * beat

    for index, (pad, root) in enumerate(PROGRESSION):
        start = index * chord_len
        # Each pad lasts into the next chord so the changes cross-fade. The last one instead
        # breathes out by the loop's end: the file's first play starts from silence, so the seam
        # must be quiet rather than merely continuous.
        last = index == len(PROGRESSION) - 1
        pad_len = chord_len if last else chord_len + 1.2
        release = 2.4 if last else 1.6
        for note in pad:
            add_note(loop, rate, start, pad_len, pad_voice(midi_hz(note), pad_len, 0.06, release))
        bass_len = chord_len if last else chord_len + 0.6
        add_note(loop, rate, start, bass_len, bass_voice(midi_hz(root), bass_len, 0.16))

    # A light arpeggio in eighths, wandering over the pentatonic notes near each chord's tones.
    eighth = beat / 2.0
    arp = [0.0] * n
    step = 2
    for index, (pad, _) in enumerate(PROGRESSION):
        chord_tones = {p % 12 for p in pad}
        for k in range(2 * BEATS_PER_BAR * 2):
            if k % 8 == 7 or rng.random() < 0.18:
                continue                            # breathing room
            if index == len(PROGRESSION) - 1 and k >= 12:
                continue                            # the last beats rest, leaving the seam quiet
            step = max(0, min(len(ARP_SCALE) - 1, step + rng.choice([-2, -1, 1, 1, 2])))
            note = ARP_SCALE[step]
            if note % 12 not in chord_tones and rng.random() < 0.6:
                continue                            # mostly stay on the chord
            accent = 1.0 if k % 4 == 0 else 0.75
            gain = 0.05 * accent * rng.uniform(0.85, 1.0)
            start = index * chord_len + k * eighth
            add_note(arp, rate, start, 2.2, pluck_voice(midi_hz(note + 12), gain))

    # Only the arpeggio echoes: on the pads it would just smear the chord changes (and the seam).
    arp = circular_echo(arp, int(round(3 * eighth * rate)), 0.3)
    loop = [a + b for a, b in zip(loop, arp)]
    loop = one_pole_lowpass(loop + loop, rate, 3200.0)[n:]   # the second pass has the wrapped state
    # What little is left at the seam is faded to exactly zero over ten milliseconds,
    # too short to hear as a gap but enough that neither the first play nor a repeat clicks.
    return edge_fades(normalise(loop, MUSIC_PEAK_DB), rate, 0.01)


def main():
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / 'assets' / 'sounds'
    out_dir.mkdir(parents=True, exist_ok=True)
    write_wav(out_dir / 'launch.wav', launch(), EFFECT_RATE)
    write_wav(out_dir / 'shot.wav', shot(), EFFECT_RATE)
    write_wav(out_dir / 'pass.wav', pass_chime(), EFFECT_RATE)
    write_wav(out_dir / 'fail.wav', fail_tone(), EFFECT_RATE)
    write_wav(out_dir / 'music.wav', music(), MUSIC_RATE)
    print('wrote', ', '.join(str(out_dir / f) for f in ('launch.wav', 'shot.wav', 'pass.wav', 'fail.wav', 'music.wav')))


if __name__ == '__main__':
    main()
