#include "font/font.h"

#include <strings.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <map>
#include <optional>
#include <tuple>

#include "font/libraries.h"
#include "font/lookup.h"
#include "font/remembered_faces.h"

namespace font {

namespace {

// FreeType's functions, set when the first font state is made; every face comes after.
const Freetype* ft = nullptr;

}  // namespace

struct Font::Impl {
  FT_Face face = nullptr;
  ~Impl() {
    if (face != nullptr) ft->done_face(face);
  }
};

namespace {

// The classic rendering: mono glyphs from this character height up, antialiased below, where
// mono loses too much of each glyph.
constexpr int kMonoFromEm = 9;
constexpr int kDefaultEm = 11;  // 8 pt at 96 dpi
constexpr int kMaxEm = 1000;

// Fixed-pitch and family bits of LOGFONT's lfPitchAndFamily.
constexpr std::uint8_t kFixedPitch = 1;
constexpr std::uint8_t kFamilyMask = 0xF0;
constexpr std::uint8_t kRoman = 0x10;
constexpr std::uint8_t kModern = 0x30;

// File, face index, size, rotated, family.
using Key = std::tuple<std::string, int, int, bool, int>;

struct State {
  FaceFinder faces;
  FT_Library library = nullptr;
  std::map<Key, std::unique_ptr<Font>> fonts;
  // The same, keyed by the requested LOGFONT height instead of the character height, so that a
  // repeated request opens no face file.
  std::map<Key, Font*> requests;
  // What the loading leaves for once the program is up: the file of remembered faces and either
  // fontconfig's answers to write there or, when remembered faces were used, the questions to
  // ask it again.
  struct Remembering {
    std::string path;
    bool recheck = false;
    FaceAnswers answers;
    std::vector<FaceQuery> queries;
  };
  std::optional<Remembering> remembering;
  // The fonts loaded ahead, by a thread of their own or by the program's thread, whichever gets
  // to it first (a new thread may take a while to run); everything above belongs to the one that
  // claimed the loading until it sets ready.
  std::vector<Request> ahead;
  std::atomic<bool> claimed{false};
  std::future<void> loading;
  std::promise<void> ready;
  bool loaded = false;
  // The remembered faces written or checked.
  std::future<void> settling;
  ~State() {
    if (loading.valid()) loading.wait();
    if (settling.valid()) settling.wait();
    requests.clear();
    fonts.clear();
    if (library != nullptr) ft->done(library);
  }
};

State& TheState() {
  static State state;
  return state;
}

const char* FamilyName(Family f) {
  switch (f) {
    case Family::Serif:
      return "Liberation Serif";
    case Family::Mono:
      return "Liberation Mono";
    case Family::Sans:
      break;
  }
  return "Liberation Sans";
}

long CeilDiv(long a, long b) {
  return (a + b - 1) / b;
}
long RoundDiv(long a, long b) {
  return (a + b / 2) / b;
}

// Ascent and descent of the cell in font units, as the platform measures them.
std::pair<long, long> CellUnits(FT_Face face) {
  auto* os2 = static_cast<TT_OS2*>(ft->get_sfnt_table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    return {os2->usWinAscent, os2->usWinDescent};
  }
  return {face->ascender, -face->descender};
}

// The character height that gives the requested LOGFONT height.
int EmFor(FT_Face face, int height) {
  if (height < 0) return std::min(-height, kMaxEm);
  if (height == 0) return kDefaultEm;
  const auto [asc, desc] = CellUnits(face);
  long upem = face->units_per_EM;
  auto cell = [asc = asc, desc = desc, upem](long em) {
    return CeilDiv(asc * em, upem) + CeilDiv(desc * em, upem);
  };
  long em = std::clamp<long>(height * upem / std::max(1L, asc + desc), 1, kMaxEm);
  while (em < kMaxEm && cell(em + 1) <= height) ++em;
  while (em > 1 && cell(em) > height) --em;
  return static_cast<int>(em);
}

Metrics Measure(FT_Face face, int em, Family family) {
  Metrics m;
  long upem = face->units_per_EM;
  auto [asc, desc] = CellUnits(face);
  m.emHeight = em;
  m.ascent = static_cast<int>(CeilDiv(asc * em, upem));
  m.descent = static_cast<int>(CeilDiv(desc * em, upem));
  long gap = face->height - (asc + desc);  // the line gap beyond the cell
  m.externalLeading = static_cast<int>(std::max(0L, RoundDiv(gap * em, upem)));
  auto* os2 = static_cast<TT_OS2*>(ft->get_sfnt_table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->xAvgCharWidth > 0) {
    m.aveCharWidth = static_cast<int>(RoundDiv(os2->xAvgCharWidth * em, upem));
  } else if (ft->load_char(face, 'x', FT_LOAD_DEFAULT) == 0) {
    m.aveCharWidth = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  }
  m.maxCharWidth = static_cast<int>(RoundDiv(face->max_advance_width * em, upem));
  m.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? 700 : 400;
  m.fixedPitch = FT_IS_FIXED_WIDTH(face);
  m.family = family;
  m.underlineOffset =
      static_cast<int>(std::max(1L, RoundDiv(-face->underline_position * em, upem)));
  m.underlineThickness =
      static_cast<int>(std::max(1L, RoundDiv(face->underline_thickness * em, upem)));
  m.familyName = face->family_name != nullptr ? face->family_name : "";
  return m;
}

// The family of a classic face name, nullptr for other names.
const Family* KnownName(const std::string& face) {
  static const std::array<std::pair<const char*, Family>, 13> kNames{{
      {"Helv", Family::Sans},
      {"MS Sans Serif", Family::Sans},
      {"MS Shell Dlg", Family::Sans},
      {"System", Family::Sans},
      {"Arial", Family::Sans},
      {"Liberation Sans", Family::Sans},
      {"Courier", Family::Mono},
      {"Courier New", Family::Mono},
      {"Liberation Mono", Family::Mono},
      {"Tms Rmn", Family::Serif},
      {"Times New Roman", Family::Serif},
      {"Times", Family::Serif},
      {"Liberation Serif", Family::Serif},
  }};
  for (const auto& [name, family] : kNames) {
    if (strcasecmp(face.c_str(), name) == 0) return &family;
  }
  return nullptr;
}

}  // namespace

Family ClassicFamily(const std::string& face, std::uint8_t pitchAndFamily) {
  if (const Family* known = KnownName(face)) return *known;
  if ((pitchAndFamily & 3) == kFixedPitch || (pitchAndFamily & kFamilyMask) == kModern) {
    return Family::Mono;
  }
  if ((pitchAndFamily & kFamilyMask) == kRoman) return Family::Serif;
  return Family::Sans;
}

Font::Font(std::unique_ptr<Impl> impl, const Metrics& metrics, bool rotated, bool mono)
    : impl_(std::move(impl)), metrics_(metrics), rotated_(rotated), mono_(mono) {}
Font::~Font() = default;

const Glyph& Font::GlyphFor(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  Glyph& g = glyphs_[c];
  if (c < 0x20 || c == 0x7F) return g;
  FT_Face face = impl_->face;
  FT_Int32 flags = FT_LOAD_NO_BITMAP | (mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  if (ft->load_char(face, c, flags) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  FT_Pos adv = rotated_ ? slot->advance.y : slot->advance.x;
  g.advance = static_cast<int>((adv + 32) >> 6);
  if (ft->render_glyph(slot, mono_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    std::uint8_t* out = g.coverage.data() + static_cast<std::size_t>(y) * g.width;
    for (int x = 0; x < g.width; ++x) {
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        out[x] = (row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0;
      } else {
        out[x] = row[x];
      }
    }
  }
  return g;
}

namespace {

Font* OpenIn(State& state, const Request& request) {
  if (state.library == nullptr) return nullptr;
  bool bold = request.weight >= 600;
  const FaceFile* file = nullptr;
  Family family = ClassicFamily(request.face, request.pitchAndFamily);
  // An installed family asked for by its own name is used as it is.
  if (!request.face.empty() && KnownName(request.face) == nullptr) {
    file = state.faces.Find(request.face, bold, request.italic, true);
  }
  if (file == nullptr) file = state.faces.Find(FamilyName(family), bold, request.italic, false);
  if (file == nullptr) return nullptr;

  Key asked{file->path, file->index, request.height, request.rotated, static_cast<int>(family)};
  if (auto known = state.requests.find(asked); known != state.requests.end()) return known->second;

  auto impl = std::make_unique<Font::Impl>();
  if (ft->new_face(state.library, file->path.c_str(), file->index, &impl->face) != 0) {
    impl->face = nullptr;
    return nullptr;
  }
  FT_Face face = impl->face;
  int em = EmFor(face, request.height);
  Key key{file->path, file->index, em, request.rotated, static_cast<int>(family)};
  if (auto it = state.fonts.find(key); it != state.fonts.end()) {
    state.requests.emplace(asked, it->second.get());
    return it->second.get();
  }

  if (ft->set_pixel_sizes(face, 0, static_cast<FT_UInt>(em)) != 0) return nullptr;
  if (FT_IS_FIXED_WIDTH(face)) family = Family::Mono;
  Metrics metrics = Measure(face, em, family);
  if (request.rotated) {
    FT_Matrix m{0, -0x10000, 0x10000, 0};  // 90 degrees counter-clockwise
    ft->set_transform(face, &m, nullptr);
  }
  auto font = std::make_unique<Font>(std::move(impl), metrics, request.rotated, em >= kMonoFromEm);
  Font* result = font.get();
  state.fonts.emplace(key, std::move(font));
  state.requests.emplace(asked, result);
  return result;
}

// Opens FreeType and the faces of ahead; returns the file where the faces fontconfig chose for
// them are remembered, "" when there is none to write or check.
std::string LoadAhead(State& state, const std::vector<Request>& ahead) {
  ft = LoadFreetype();
  if (ft == nullptr || ft->init(&state.library) != 0) {
    state.library = nullptr;
    return "";
  }
  // The faces loaded ahead are the first window's: the ones fontconfig chose for them before are
  // taken while their files are unchanged.
  const std::string remembered = ahead.empty() ? "" : RememberedFacesPath();
  if (!remembered.empty()) state.faces.Remember(ReadRememberedFaces(remembered));
  for (const Request& request : ahead) {
    if (OpenIn(state, request) == nullptr && state.faces.UsedRemembered()) {
      // A remembered file FreeType cannot open (damaged, or not a font): fontconfig is asked.
      state.faces.ForgetRemembered();
      OpenIn(state, request);
    }
  }
  return remembered;
}

// Loads FreeType and the fonts ahead, unless the other thread has claimed the loading.
void Load(State& state) {
  if (state.claimed.exchange(true)) return;
  const std::string path = LoadAhead(state, state.ahead);
  if (!path.empty()) {
    const bool recheck = state.faces.UsedRemembered();
    state.remembering =
        State::Remembering{path, recheck, recheck ? FaceAnswers{} : state.faces.Answers(),
                           recheck ? state.faces.Asked() : std::vector<FaceQuery>{}};
  }
  state.ready.set_value();
}

}  // namespace

void StartLoading(std::vector<Request> ahead) {
  State& state = TheState();
  if (state.loading.valid() || state.loaded) return;
  state.ahead = std::move(ahead);
  // Where no thread can be made, the program's thread does the loading when it needs a font.
  state.loading = std::async(std::launch::async | std::launch::deferred, [&state] { Load(state); });
}

void SettleRememberedFaces() {
  State& state = TheState();
  if (!state.loaded || !state.remembering || state.settling.valid()) return;
  state.settling =
      std::async(std::launch::async | std::launch::deferred, [r = std::move(*state.remembering)] {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 5);
        if (r.recheck) {
          CheckRememberedFaces(r.path, r.queries);
        } else {
          RememberFaces(r.path, r.answers);
        }
      });
  state.remembering.reset();
}

Font* Open(const Request& request) {
  State& state = TheState();
  if (!state.loaded) {
    Load(state);
    state.ready.get_future().wait();
    state.loaded = true;
  }
  return OpenIn(state, request);
}

}  // namespace font
