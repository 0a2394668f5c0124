// Writes the demo disc: a CUE/BIN image of a few short pieces of synthesized music (44.1 kHz,
// 16-bit little-endian stereo) with CD-Text titles in the CUE sheet.
//
//   demodisc OUTPUT_BASE     writes OUTPUT_BASE.cue and OUTPUT_BASE.bin

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
// 44100 / 75 = 588 left-right pairs.
constexpr int kSamplesPerFrame = 588;  // one CD frame, 1/75 s
constexpr double kTail = 0.6;          // seconds of silence after each piece

// One line of music: notes written "C5:1 F#4:0.5 R:2" (name and octave, or R for a rest, then
// the length in beats), played with one timbre at one place between the speakers.
struct Voice {
  std::string notes;
  std::vector<double> harmonics;  // amplitude of harmonic 1, 2, ...
  double gain = 1.0;
  double pan = 0.5;       // 0 left, 1 right
  double attack = 0.01;   // seconds
  double release = 0.15;  // seconds
  double vibrato = 0.0;   // depth in semitones
};

// The voices start together and are mixed into one track.
struct Piece {
  const char* title;
  const char* performer;
  double tempo;  // beats a minute
  std::vector<Voice> voices;
};

// Turns a note name into its MIDI number. The accidental shifts the step before the octave is
// added: Bb5 has step 11 - 1 = 10 and gives 12 * (5 + 1) + 10 = 82.
int Midi(const std::string& name) {
  // Octave numbers change at C, not at A, so A and B lie 9 and 11 semitones above the C of their
  // own octave.
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int step = kSteps[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++step;
    ++i;
  } else if (name[i] == 'b') {
    --step;
    ++i;
  }
  return 12 * (std::stoi(name.substr(i)) + 1) + step;
}

struct Note {
  int midi;  // -1: rest
  double beats;
};

std::vector<Note> Parse(const std::string& text) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    // Bar lines only help the reader; they take no time and are not checked against the beats.
    if (word == "|") continue;
    std::size_t colon = word.find(':');
    std::string name = word.substr(0, colon);
    double beats = std::stod(word.substr(colon + 1));
    notes.push_back(Note{name == "R" ? -1 : Midi(name), beats});
  }
  return notes;
}

// Adds a voice to the stereo buffer (interleaved left, right).
void Render(const Voice& voice, double tempo, std::vector<double>& out) {
  // Seconds per beat: 0.5 at a tempo of 120.
  double beat = 60.0 / tempo;
  // Start of the current note in seconds. Rests advance it too, which is how "R:16" holds a voice
  // back for 16 beats.
  double t0 = 0;
  for (const Note& note : Parse(voice.notes)) {
    double length = note.beats * beat;
    if (note.midi >= 0) {
      // Equal temperament around A4, number 69, at 440 Hz: twelve semitones up doubles the
      // frequency, so 81 gives 880 Hz.
      double freq = 440.0 * std::pow(2.0, (note.midi - 69) / 12.0);
      auto first = static_cast<std::size_t>(t0 * kRate);
      // The release sounds beyond the note's length, while t0 moves on by the length alone, so the
      // end of one note overlaps the start of the next and the two are summed.
      auto count = static_cast<std::size_t>((length + voice.release) * kRate);
      // Squares of cosine and sine add up to 1, so the total power stays the same wherever the
      // voice is placed; in the middle both factors are about 0.707.
      double left = std::cos(voice.pan * std::numbers::pi / 2);
      double right = std::sin(voice.pan * std::numbers::pi / 2);
      double phase = 0;
      for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Attack, a gentle decay to a sustain level, and a release after the note's length.
        double env =
            t < voice.attack ? t / voice.attack : 0.55 + 0.45 * std::exp(-(t - voice.attack) * 6);
        // The envelope is 1 where the attack ends and then sinks towards 0.55. Past the note's
        // length it is also scaled down in a straight line, reaching 0 just where count ends, so
        // the note does not stop with a click.
        if (t > length) env *= std::max(0.0, 1.0 - (t - length) / voice.release);
        // A 5 Hz vibrato, its depth turned from semitones into a frequency ratio: 0.15 bends the
        // pitch by about 0.9 percent either way, and 0 leaves the ratio at 1.
        double bend =
            std::pow(2.0, voice.vibrato * std::sin(2 * std::numbers::pi * 5.0 * t) / 12.0);
        // Summed step by step instead of computed from t, because the frequency changes with the
        // bend and the wave must stay continuous.
        phase += 2 * std::numbers::pi * freq * bend / kRate;
        double s = 0;
        for (std::size_t h = 0; h < voice.harmonics.size(); ++h) {
          s += voice.harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        }
        s *= env * voice.gain;
        std::size_t at = 2 * (first + i);
        // Grows by whole left-right pairs filled with silence, so voices of different lengths can
        // be added in any order.
        if (at + 1 >= out.size()) out.resize(at + 2, 0.0);
        out[at] += s * left;
        out[at + 1] += s * right;
      }
    }
    t0 += length;
  }
}

// Eighth-note arpeggios over a chord progression: root, third, fifth, octave and back.
std::string Arpeggios(const std::vector<std::vector<std::string>>& chords) {
  std::string out;
  for (const auto& c : chords) {
    // Eight half-beat notes make each chord last 4 beats, in step with the 4-beat bass notes it is
    // played against. Each chord must name at least four notes.
    for (const std::string& n : {c[0], c[1], c[2], c[3], c[2], c[1], c[0], c[1]}) {
      out += n + ":0.5 ";
    }
  }
  return out;
}

// Nothing aligns the voices of a piece except their beats, so their totals have to match: both
// voices of the waltz add up to 30. After the notes and harmonics, the numbers are gain, pan,
// attack, release and vibrato in that order, and those left out keep their defaults.
std::vector<Piece> Pieces() {
  const std::vector<double> bright = {1.0, 0.5, 0.3, 0.15, 0.08};
  const std::vector<double> round = {1.0, 0.25, 0.1};
  const std::vector<double> bass = {1.0, 0.4, 0.1};
  const std::vector<double> reed = {1.0, 0.1, 0.45, 0.05, 0.2};
  return {
      {"Morning Scale",
       "The Test Tones",
       120,
       {{"C5:1 D5:1 E5:1 G5:1 | A5:1 G5:1 E5:2 | F5:1 E5:1 D5:1 C5:1 | D5:2 G4:2 | "
         "C5:1 E5:1 G5:1 C6:1 | B5:1 G5:1 C6:2",
         bright, 0.5, 0.35},
        {"C3:2 C3:2 | F3:2 C3:2 | F3:2 G3:2 | G3:2 G3:2 | C3:2 E3:2 | G3:2 C3:2", bass, 0.6,
         0.65}}},
      {"Pentatonic Walk",
       "The Test Tones",
       132,
       {{"G4:1 A4:1 B4:1 D5:1 | E5:2 D5:1 B4:1 | A4:1 B4:1 D5:1 E5:1 | G5:3 E5:1 | "
         "D5:1 B4:1 A4:1 G4:1 | A4:2 B4:1 A4:1 | G4:4",
         reed, 0.45, 0.6, 0.02, 0.2, 0.15},
        {"G2:2 D3:2 | C3:2 G2:2 | D3:2 A2:2 | E3:2 C3:2 | G2:2 D3:2 | D3:2 D3:2 | G2:4", bass, 0.6,
         0.4}}},
      {"Little Waltz",
       "The Test Tones",
       150,
       {{"F5:2 A5:1 | C6:2 A5:1 | G5:2 Bb5:1 | A5:3 | F5:2 A5:1 | G5:2 E5:1 | F5:3 | "
         "C5:2 D5:1 | E5:2 G5:1 | F5:3",
         round, 0.5, 0.3, 0.01, 0.2, 0.1},
        {"F3:1 A3:1 C4:1 | F3:1 A3:1 C4:1 | C3:1 G3:1 Bb3:1 | F3:1 A3:1 C4:1 | F3:1 A3:1 C4:1 | "
         "C3:1 G3:1 Bb3:1 | F3:1 A3:1 C4:1 | A2:1 F3:1 C4:1 | C3:1 G3:1 Bb3:1 | F3:3",
         round, 0.3, 0.7}}},
      {"Arpeggio Rain",
       "The Test Tones",
       140,
       {{Arpeggios({{"A4", "C5", "E5", "A5"},
                    {"F4", "A4", "C5", "F5"},
                    {"C4", "E4", "G4", "C5"},
                    {"G4", "B4", "D5", "G5"},
                    {"A4", "C5", "E5", "A5"},
                    {"F4", "A4", "C5", "F5"},
                    {"G4", "B4", "D5", "G5"},
                    {"A4", "C5", "E5", "A5"}}),
         bright, 0.35, 0.55, 0.005, 0.25},
        {"A2:4 F2:4 C3:4 G2:4 A2:4 F2:4 G2:4 A2:4", bass, 0.55, 0.45, 0.05, 0.3},
        {"R:16 E5:4 F5:4 D5:4 E5:4", round, 0.3, 0.2, 0.2, 0.4, 0.1}}},
      {"Evening Chorale",
       "The Test Tones",
       84,
       {{"F#5:2 G5:2 | E5:2 F#5:2 | D5:2 D5:2 | C#5:2 D5:2", round, 0.4, 0.4, 0.08, 0.4, 0.08},
        {"A4:2 B4:2 | C#5:2 A4:2 | F#4:2 G4:2 | E4:2 F#4:2", round, 0.3, 0.55, 0.08, 0.4},
        {"D4:2 D4:2 | A3:2 D4:2 | B3:2 B3:2 | A3:2 A3:2", round, 0.3, 0.45, 0.08, 0.4},
        {"D3:2 G2:2 | A2:2 D3:2 | B2:2 G2:2 | A2:2 D2:2", bass, 0.45, 0.6, 0.08, 0.5}}},
  };
}

// The piece as 16-bit stereo samples, peak-normalized and padded to whole frames.
std::vector<std::int16_t> Samples(const Piece& piece) {
  std::vector<double> mix;
  for (const Voice& v : piece.voices) Render(v, piece.tempo, mix);
  // Counted in pairs, then doubled for the two channels: 0.6 s is 26460 pairs, or 52920 values.
  mix.resize(mix.size() + 2 * static_cast<std::size_t>(kTail * kRate), 0.0);
  // Rounds up, because track starts are given in whole frames: 589 pairs make (589 + 587) / 588 =
  // 2 frames.
  std::size_t frames = (mix.size() / 2 + kSamplesPerFrame - 1) / kSamplesPerFrame;
  mix.resize(frames * kSamplesPerFrame * 2, 0.0);
  // Just above zero, so that a silent mix does not divide by zero.
  double peak = 1e-9;
  for (double s : mix) peak = std::max(peak, std::abs(s));
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    // The loudest sample of each piece lands at 0.7 of full scale, about 22937, so the sum of the
    // voices cannot overflow 16 bits. A voice's gain therefore sets only its balance within the
    // piece.
    out[i] = static_cast<std::int16_t>(std::lround(mix[i] / peak * 0.7 * 32767));
  }
  return out;
}

// Formats a frame count as minutes, seconds and frames, with 75 frames a second and 4500 a minute:
// 10000 becomes 02:13:25.
std::string Msf(std::size_t frames) {
  char text[64];
  std::snprintf(text, sizeof text, "%02zu:%02zu:%02zu", frames / 4500, frames / 75 % 60,
                frames % 75);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demodisc OUTPUT_BASE\n");
    return 2;
  }
  std::string base = argv[1];
  // The sheet names the BIN without its folder, since the two files lie side by side. Without a
  // slash, rfind returns npos and adding 1 wraps to 0, which keeps the whole name.
  std::string binName = base.substr(base.rfind('/') + 1) + ".bin";
  std::FILE* bin = std::fopen((base + ".bin").c_str(), "wb");
  if (bin == nullptr) {
    std::perror((base + ".bin").c_str());
    return 1;
  }
  std::string cue =
      "REM spindex demo disc\nPERFORMER \"The Test Tones\"\nTITLE \"Spindex Demo Disc\"\n";
  cue += "FILE \"" + binName + "\" BINARY\n";
  // Where the next track starts, in frames from the start of the BIN. The pieces are written back
  // to back, and their padding to whole frames keeps this exact.
  std::size_t frame = 0;
  int number = 1;
  for (const Piece& piece : Pieces()) {
    std::vector<std::int16_t> samples = Samples(piece);
    for (std::int16_t s : samples) {
      auto u = static_cast<std::uint16_t>(s);
      // Low byte first whatever the machine's own byte order: -2 is 0xFFFE and goes out as FE FF.
      std::fputc(u & 0xFF, bin);
      std::fputc(u >> 8, bin);
    }
    char track[16];
    std::snprintf(track, sizeof track, "%02d", number++);
    cue += std::string("  TRACK ") + track + " AUDIO\n";
    cue += std::string("    TITLE \"") + piece.title + "\"\n";
    cue += std::string("    PERFORMER \"") + piece.performer + "\"\n";
    cue += "    INDEX 01 " + Msf(frame) + "\n";
    frame += samples.size() / 2 / kSamplesPerFrame;
  }
  bool ok = std::fclose(bin) == 0;
  std::FILE* sheet = std::fopen((base + ".cue").c_str(), "wb");
  if (sheet == nullptr) {
    std::perror((base + ".cue").c_str());
    return 1;
  }
  // The calls stand to the left of ok, so the sheet is still written and closed after an earlier
  // failure.
  ok = std::fwrite(cue.data(), 1, cue.size(), sheet) == cue.size() && ok;
  ok = std::fclose(sheet) == 0 && ok;
  if (!ok) std::fprintf(stderr, "demodisc: could not write %s\n", base.c_str());
  return ok ? 0 : 1;
}
