#pragma once
// Music: assets/sounds/<name>.mml, written in Music Macro Language and rendered once by the synth.
//
// Each line is a channel name and that channel's commands:
//   A t150 l8 o4 @1 v12 [cdefg4 r8]2 L c e g > c
// Lines with the same name carry on the same channel, so a long part may be written bar by bar.
// `//` starts a comment; spaces between commands are ignored. Every channel is rendered and the
// channels are mixed into one mono track.
//
//   c d e f g a b   a note. + or # after it raises it a semitone, - lowers it. Then an optional
//                   length and dots: c4 is a quarter, c8. a dotted eighth, c alone takes the l length.
//   r               a rest, with a length like a note
//   &               tie: the next note carries on without a new attack. c4&c16 is one long c,
//                   c4&16 the same; c4&d4 slides to d without restarting the envelope.
//   lN              default length: 1 2 4 8 16 32 64, or any whole number (12 is an eighth triplet);
//                   dots allowed (l8.)
//   oN  > <         octave 0..9 (o4 c is middle c, 261.6 Hz); > goes up an octave, < down
//   tN              tempo in quarter notes per minute (default 120). It is per channel: give every
//                   channel the same tempo.
//   vN              volume 0..15 (default 12)
//   @N              instrument: @0 square 12.5%   @1 square 25%   @2 square 50% (default)
//                   @3 triangle   @4 saw   @5 sine   @6 noise (the pitch sets how fast it hisses)
//                   @7 drum kit: c kick, d snare, e closed hat, f open hat, g low tom, a high tom,
//                   b crash (octave and accidentals make no difference)
//   @eA,D,S,R       note envelope: rises over A frames, falls over D frames to S (0..15, a share of
//                   the volume), fades over the note's last R frames. Default @e0,0,15,1.
//   @vD,R,W         vibrato of D semitones at R Hz, starting W frames into each note; @v0,0,0 is off
//   qN              each note sounds for N eighths of its length (1..8, default 8); the rest of the
//                   length is silent, which separates repeated notes
//   [ ... ]N        plays the bracketed part N times (default 2). Brackets may nest and stay on one
//                   line. Commands inside act on every pass (an > inside climbs each time).
//   L               loop point: a looped tune restarts here. Every channel that has an L must reach
//                   it at the same moment and must end at the same moment, so the tune joins up.
//
// Each note fades in and out over a millisecond or two, so the tune's last sample and its loop
// point are both silent and the loop joins without a click.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

struct Tune {
    std::vector<float> samples;   // mono, 44.1 kHz
    std::size_t length = 0;       // in samples; set by measure_mml, which renders none
    std::size_t loop_start = 0;   // where a looped tune restarts, in samples (0 without an L)
    bool has_loop_point = false;
};

// Renders a tune from its text; `path` only names the file in errors. Throws SoundFileError.
Tune render_mml(std::string_view text, const std::string& path);
// Reads and checks a tune as render_mml does (the same errors), and tells its length and loop point
// without rendering it.
Tune measure_mml(std::string_view text, const std::string& path);
// Reads and renders a tune file.
Tune load_mml(const std::string& path);

}  // namespace tav
