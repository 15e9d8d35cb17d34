#!/usr/bin/env python3
"""Makes the game's sounds: data/Sounds/<member name>.wav for every music, effect and voice member.

Effects and the music loop are synthesised here (Python standard library only); voice lines are spoken by
espeak-ng and cleaned up with sox. Everything ends as 22050 Hz mono 16-bit WAV, level-matched: the active
part of each sound is brought to the same RMS loudness, with peaks kept at or under -3 dBFS.

    tools/make_sounds.py [--out data/Sounds] [--only NAME ...]

The output is committed; run this again only when a sound should change.
"""
import argparse
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 22050
PEAK_DBFS = -3.0
TARGET_RMS_DBFS = -15.0   # loudness of the active part, for effects and voices alike
MUSIC_RMS_DBFS = -19.0    # the music sits under the effects
TWO_PI = 2.0 * math.pi


# ---- building blocks -------------------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_hz(name):
    """'A4' -> 440.0; sharps as '#', flats as 'b'."""
    names = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}
    step = names[name[0]]
    rest = name[1:]
    if rest.startswith('#'):
        step += 1
        rest = rest[1:]
    elif rest.startswith('b'):
        step -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((step + (octave - 4) * 12) / 12.0)


def envelope(n, attack, decay, sustain, release):
    """Per-sample gain: smooth (raised-cosine) attack and release, so no sound starts or stops with a click."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    d = int(decay * RATE)
    out = []
    for i in range(n):
        if i < a:
            g = 0.5 - 0.5 * math.cos(math.pi * i / a)
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / max(1, d)
        else:
            g = sustain
        tail = n - i
        if tail < r:
            g *= 0.5 - 0.5 * math.cos(math.pi * tail / r)
        out.append(g)
    return out


def tone(freq, seconds, shape='sine', attack=0.005, decay=0.05, sustain=0.7, release=0.05, glide_to=None,
         vibrato=0.0, vibrato_hz=5.5, harmonics=None):
    """One note. freq may glide exponentially to glide_to. harmonics: list of (multiple, level)."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, sustain, release)
    out = [0.0] * n
    phase = 0.0
    if harmonics is None:
        harmonics = {
            'sine': [(1, 1.0)],
            'soft': [(1, 1.0), (2, 0.25), (3, 0.08)],
            'triangle': [(1, 1.0), (3, -1 / 9), (5, 1 / 25), (7, -1 / 49)],
            'square': [(1, 1.0), (3, 1 / 3), (5, 1 / 5), (7, 1 / 7), (9, 1 / 9)],
            'bell': [(1, 1.0), (2.01, 0.45), (3.02, 0.22), (4.2, 0.12)],
        }[shape]
    for i in range(n):
        t = i / n
        f = freq * (glide_to / freq) ** t if glide_to else freq
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TWO_PI * vibrato_hz * i / RATE)
        phase += TWO_PI * f / RATE
        s = 0.0
        for mult, level in harmonics:
            if f * mult < RATE / 2.2:  # keep every partial under the Nyquist limit
                s += level * math.sin(phase * mult)
        out[i] = s * env[i]
    return out


def noise(seconds, cutoff=4000.0, attack=0.002, decay=0.05, sustain=0.2, release=0.05, seed=1, sweep_to=None):
    """Filtered white noise (one-pole low-pass, cutoff optionally swept)."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, sustain, release)
    out = [0.0] * n
    y = 0.0
    for i in range(n):
        c = cutoff * (sweep_to / cutoff) ** (i / n) if sweep_to else cutoff
        k = 1.0 - math.exp(-TWO_PI * c / RATE)
        y += k * (rng.uniform(-1.0, 1.0) - y)
        out[i] = y * env[i]
    return out


def mix(*parts):
    """Sums (offset_seconds, samples, gain) parts into one buffer."""
    length = 0
    for off, s, _ in parts:
        length = max(length, int(off * RATE) + len(s))
    out = [0.0] * length
    for off, s, gain in parts:
        o = int(off * RATE)
        for i, v in enumerate(s):
            out[o + i] += v * gain
    return out


def sequence(notes, shape='soft', step=0.1, length=None, **kw):
    """Notes one after another: [(name or Hz, beats)], each beat `step` seconds long."""
    parts = []
    t = 0.0
    for name, beats in notes:
        f = note_hz(name) if isinstance(name, str) else name
        parts.append((t, tone(f, (length or step * beats), shape, **kw), 1.0))
        t += step * beats
    return mix(*parts)


def echo(samples, delay=0.11, feedback=0.35, taps=3):
    out = samples + [0.0] * int(delay * RATE * taps)
    d = int(delay * RATE)
    for k in range(1, taps + 1):
        g = feedback ** k
        for i, v in enumerate(samples):
            out[i + d * k] += v * g
    return out


def fade_tail(samples, seconds=0.02):
    """Makes the very end reach zero smoothly (after echoes and mixing)."""
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[len(samples) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n)
    return samples


def fade_head(samples, seconds=0.005):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n)
    return samples


# ---- levels ---------------------------------------------------------------------------------------

def active_rms(samples):
    """RMS over the part of the sound that is more than 40 dB under its peak gated out."""
    peak = max((abs(v) for v in samples), default=0.0)
    if peak == 0:
        return 0.0
    gate = peak * 10 ** (-40 / 20)
    window = int(0.01 * RATE)
    energy, count = 0.0, 0
    for start in range(0, len(samples), window):
        block = samples[start:start + window]
        e = sum(v * v for v in block) / len(block)
        if math.sqrt(e) > gate:
            energy += e * len(block)
            count += len(block)
    return math.sqrt(energy / count) if count else 0.0


def level(samples, rms_dbfs):
    peak = max((abs(v) for v in samples), default=0.0)
    rms = active_rms(samples)
    if peak == 0 or rms == 0:
        return samples
    gain = min(10 ** (rms_dbfs / 20) / rms, 10 ** (PEAK_DBFS / 20) / peak)
    return [v * gain for v in samples]


def write_wav(path, samples):
    data = array.array('h', (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    if sys.byteorder == 'big':
        data.byteswap()
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(path, 'rb') as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != RATE:
            raise SystemExit(f'{path}: expected {RATE} Hz mono 16-bit')
        data = array.array('h', w.readframes(w.getnframes()))
    if sys.byteorder == 'big':
        data.byteswap()
    return [v / 32768.0 for v in data]


# ---- effects --------------------------------------------------------------------------------------

def fx_button_click():
    return mix((0, tone(880, 0.07, 'sine', attack=0.002, decay=0.03, sustain=0.3, release=0.03, glide_to=620), 1.0),
               (0, noise(0.02, cutoff=3000, decay=0.01, sustain=0.1, release=0.01), 0.25))


def fx_play_ui_button_click():
    return mix((0, tone(note_hz('C6'), 0.05, 'soft', attack=0.002, decay=0.02, sustain=0.4, release=0.02), 0.8),
               (0.045, tone(note_hz('G6'), 0.07, 'soft', attack=0.002, decay=0.03, sustain=0.3, release=0.03), 0.7))


def fx_coll_brick():
    return mix((0, tone(note_hz('C5'), 0.09, 'soft', attack=0.001, decay=0.04, sustain=0.15, release=0.04), 1.0),
               (0, tone(note_hz('G5'), 0.05, 'sine', attack=0.001, decay=0.02, sustain=0.1, release=0.02), 0.35),
               (0, noise(0.03, cutoff=2500, decay=0.015, sustain=0.05, release=0.01, seed=3), 0.3))


def fx_coll_wall():
    return mix((0, tone(note_hz('G4'), 0.08, 'sine', attack=0.001, decay=0.035, sustain=0.12, release=0.04), 1.0),
               (0, noise(0.025, cutoff=1500, decay=0.01, sustain=0.05, release=0.01, seed=4), 0.25))


def fx_fire_ball():
    return mix((0, tone(300, 0.2, 'triangle', attack=0.01, decay=0.08, sustain=0.5, release=0.08, glide_to=900), 0.8),
               (0, noise(0.22, cutoff=800, sweep_to=5000, attack=0.02, decay=0.1, sustain=0.3, release=0.08, seed=5), 0.5))


def fx_game_over():
    notes = [('G4', 1), ('Eb4', 1), ('C4', 1), ('G3', 4)]
    lead = sequence(notes, 'soft', step=0.22, attack=0.01, decay=0.15, sustain=0.6, release=0.12)
    bass = tone(note_hz('C3'), 1.5, 'sine', attack=0.05, decay=0.4, sustain=0.5, release=0.4)
    return fade_tail(echo(mix((0, lead, 1.0), (0.66, bass, 0.6)), delay=0.18, feedback=0.25, taps=2))


def fx_move_brick_board():
    return mix((0, tone(110, 0.32, 'soft', attack=0.01, decay=0.1, sustain=0.4, release=0.15, glide_to=78), 1.0),
               (0, noise(0.3, cutoff=500, sweep_to=200, attack=0.02, decay=0.1, sustain=0.3, release=0.12, seed=6), 0.6))


def fx_new_record():
    arp = sequence([('C5', 1), ('E5', 1), ('G5', 1), ('C6', 3)], 'bell', step=0.1, length=0.5,
                   attack=0.003, decay=0.2, sustain=0.3, release=0.2)
    chord = mix((0.3, tone(note_hz('E5'), 0.8, 'soft', attack=0.02, decay=0.3, sustain=0.4, release=0.3), 0.35),
                (0.3, tone(note_hz('G5'), 0.8, 'soft', attack=0.02, decay=0.3, sustain=0.4, release=0.3), 0.35))
    return fade_tail(echo(mix((0, arp, 1.0), (0, chord, 1.0)), delay=0.12, feedback=0.3, taps=2))


def fx_plus_ball():
    return sequence([('E6', 1), ('B6', 1)], 'soft', step=0.06, length=0.09,
                    attack=0.002, decay=0.04, sustain=0.4, release=0.03)


def fx_plus_item():
    notes = sequence([('C6', 1), ('E6', 1), ('G6', 1), ('C7', 2)], 'bell', step=0.06, length=0.25,
                     attack=0.002, decay=0.1, sustain=0.2, release=0.1)
    return fade_tail(echo(notes, delay=0.07, feedback=0.3, taps=2))


def fx_init_ball():
    return tone(440, 0.3, 'soft', attack=0.01, decay=0.1, sustain=0.6, release=0.1, glide_to=880, vibrato=0.02,
                vibrato_hz=18)


def fx_item_a():
    up = tone(330, 0.4, 'square', attack=0.01, decay=0.1, sustain=0.5, release=0.12, glide_to=1320)
    return mix((0, up, 0.6), (0.05, tone(660, 0.35, 'sine', attack=0.02, decay=0.1, sustain=0.5, release=0.12,
                                         glide_to=1760), 0.4))


def fx_item_b():
    return mix((0, tone(1400, 0.35, 'triangle', attack=0.003, decay=0.1, sustain=0.5, release=0.12, glide_to=260), 1.0),
               (0, noise(0.2, cutoff=6000, sweep_to=600, attack=0.003, decay=0.08, sustain=0.2, release=0.08, seed=7), 0.3))


def fx_item_c():
    n = noise(0.6, cutoff=900, attack=0.05, decay=0.2, sustain=0.6, release=0.2, seed=8)
    for i in range(len(n)):  # a whirl: the noise swells and ebbs eight times a second
        n[i] *= 0.55 + 0.45 * math.sin(TWO_PI * 8 * i / RATE)
    return mix((0, n, 1.0), (0, tone(220, 0.6, 'sine', attack=0.05, decay=0.2, sustain=0.5, release=0.2,
                                      vibrato=0.08, vibrato_hz=8), 0.5))


def fx_item_d():
    notes = [('E5', 1), ('B4', 1), ('G5', 1), ('D5', 1), ('A5', 2)]
    return sequence(notes, 'triangle', step=0.07, length=0.12, attack=0.004, decay=0.05, sustain=0.4, release=0.05,
                    vibrato=0.03, vibrato_hz=12)


def fx_item_wear():
    return sequence([('B5', 1), ('E6', 4)], 'soft', step=0.07, length=0.3,
                    attack=0.002, decay=0.12, sustain=0.35, release=0.15)


def fx_rotation_wall():
    return tone(1200, 0.3, 'bell', attack=0.001, decay=0.12, sustain=0.15, release=0.15)


def fx_obstacle_brick():
    return mix((0, tone(note_hz('G3'), 0.15, 'square', attack=0.002, decay=0.06, sustain=0.2, release=0.06), 0.7),
               (0, noise(0.08, cutoff=1800, decay=0.03, sustain=0.1, release=0.03, seed=9), 0.4))


def fx_slow():
    return tone(800, 0.6, 'triangle', attack=0.02, decay=0.2, sustain=0.6, release=0.2, glide_to=200, vibrato=0.01)


EFFECTS = {
    'FX_ButtonClick': fx_button_click,
    'FX_Coll_Brick': fx_coll_brick,
    'FX_Coll_Wall': fx_coll_wall,
    'FX_Fire_Ball': fx_fire_ball,
    'FX_GameOver': fx_game_over,
    'FX_Move_BrickBoard': fx_move_brick_board,
    'FX_NewRecord': fx_new_record,
    'FX_PlusBall': fx_plus_ball,
    'FX_PlusItem': fx_plus_item,
    'FX_Init_Ball': fx_init_ball,
    'FX_PlayUI_ButtonClick': fx_play_ui_button_click,
    'FX_Item_ItemA': fx_item_a,
    'FX_Item_ItemB': fx_item_b,
    'FX_Item_ItemC': fx_item_c,
    'FX_Item_ItemD': fx_item_d,
    'FX_Item_Wear': fx_item_wear,
    'FX_RotationWall': fx_rotation_wall,
    'FX_ObstacleBrick': fx_obstacle_brick,
    'FX_Slow': fx_slow,
}


# ---- music ----------------------------------------------------------------------------------------

def bgm_danger():
    """A tense loop in A minor, 124 bpm, eight bars (about 15.5 s): pulsing bass, a ticking arpeggio,
    a soft two-note warning pad and light drums. Tails that run past the end wrap to the start, so the
    loop joins without a seam."""
    bpm = 124.0
    beat = 60.0 / bpm
    bars = 8
    total = int(round(bars * 4 * beat * RATE))
    out = [0.0] * total

    def place(at_seconds, samples, gain):
        o = int(round(at_seconds * RATE))
        for i, v in enumerate(samples):
            out[(o + i) % total] += v * gain

    progression = [('A2', ['A3', 'C4', 'E4']), ('F2', ['F3', 'A3', 'C4']), ('D2', ['D3', 'F3', 'A3']),
                   ('E2', ['E3', 'G#3', 'B3'])]
    for bar in range(bars):
        root, chord = progression[(bar // 2) % 4]
        t0 = bar * 4 * beat
        for k in range(8):  # bass: eighth notes, accent on the beat
            place(t0 + k * beat / 2, tone(note_hz(root), beat / 2 * 0.9, 'soft', attack=0.004, decay=0.08,
                                          sustain=0.5, release=0.05), 0.55 if k % 2 == 0 else 0.4)
        arp = chord + [chord[1]]
        for k in range(16):  # arpeggio: sixteenths, an octave up
            f = note_hz(arp[k % 4]) * 2
            place(t0 + k * beat / 4, tone(f, beat / 4 * 0.8, 'triangle', attack=0.003, decay=0.04, sustain=0.35,
                                          release=0.03), 0.16)
        for k in range(4):  # drums: kick on every beat, a soft hat between
            place(t0 + k * beat, tone(120, 0.16, 'sine', attack=0.002, decay=0.06, sustain=0.2, release=0.06,
                                      glide_to=45), 0.7)
            place(t0 + k * beat + beat / 2, noise(0.05, cutoff=7000, decay=0.02, sustain=0.1, release=0.02,
                                                  seed=10 + bar * 4 + k), 0.12)
        # warning pad: the fifth and the minor sixth of A, a half-bar each, very soft
        place(t0, tone(note_hz('E5'), 2 * beat, 'sine', attack=0.15, decay=0.3, sustain=0.7, release=0.2,
                       vibrato=0.004), 0.12)
        place(t0 + 2 * beat, tone(note_hz('F5'), 2 * beat, 'sine', attack=0.15, decay=0.3, sustain=0.7, release=0.2,
                                  vibrato=0.004), 0.12)
    return out


MUSIC = {'BGM_Danger': bgm_danger}


# ---- voices ---------------------------------------------------------------------------------------

VOICES = {
    'VOICE_AllClear': 'All clear!',
    'VOICE_BallPlus': 'Ball plus!',
    'VOICE_Danger': 'Danger!',
    'VOICE_GameStart': 'Game start!',
    'VOICE_GameOver': 'Game over.',
    'VOICE_GlowBricks': 'Glow bricks!',
    'VOICE_ItemGet': 'Item get!',
    'VOICE_MissionClear': 'Mission clear!',
    'VOICE_MissionFail': 'Mission failed.',
    'VOICE_Reload': 'Reload!',
    'VOICE_OneShotClear': 'One shot clear!',
    'VOICE_TwoShotClear': 'Two shot clear!',
    'VOICE_TreeShotClear': 'Three shot clear!',
}


def voice(text, tmp):
    raw = os.path.join(tmp, 'raw.wav')
    clean = os.path.join(tmp, 'clean.wav')
    subprocess.run(['espeak-ng', '-v', 'en-us+f3', '-s', '150', '-p', '58', '-a', '160', '-w', raw, text],
                   check=True)
    # Trim the silence around the words, take out rumble and hiss and add a touch of room; the soft edges
    # are put on here afterwards (sox cannot fade the end of a stream whose length it does not know yet).
    subprocess.run(['sox', raw, '-r', str(RATE), '-c', '1', '-b', '16', clean,
                    'gain', '-8', 'silence', '1', '0.02', '0.5%', 'reverse', 'silence', '1', '0.02', '0.5%', 'reverse',
                    'highpass', '90', 'lowpass', '8000', 'reverb', '18', '40', '40', 'pad', '0', '0.08',
                    'gain', '-n', '-6'], check=True)
    return fade_tail(fade_head(read_wav(clean), 0.01), 0.06)


# ---- main -----------------------------------------------------------------------------------------

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=os.path.join(here, '..', 'data', 'Sounds'))
    parser.add_argument('--only', nargs='*', help='member names to make (default: all)')
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    wanted = set(args.only or [])

    def want(name):
        return not wanted or name in wanted

    for name, make in MUSIC.items():
        if want(name):
            write_wav(os.path.join(args.out, name + '.wav'), level(make(), MUSIC_RMS_DBFS))
            print(name)
    for name, make in EFFECTS.items():
        if want(name):
            write_wav(os.path.join(args.out, name + '.wav'), level(fade_tail(fade_head(make(), 0.001), 0.005), TARGET_RMS_DBFS))
            print(name)
    voices = [n for n in VOICES if want(n)]
    if voices:
        for tool in ('espeak-ng', 'sox'):
            if not shutil.which(tool):
                raise SystemExit(f'{tool} is needed for the voice lines')
        with tempfile.TemporaryDirectory() as tmp:
            for name in voices:
                write_wav(os.path.join(args.out, name + '.wav'), level(voice(VOICES[name], tmp), TARGET_RMS_DBFS))
                print(name)


if __name__ == '__main__':
    main()
