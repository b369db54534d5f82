#include "editor/runtime/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <vector>

#include <langinfo.h>

#include "editor/runtime/child/child_session.h"
#include "editor/runtime/screen_image.h"
#include "editor/runtime/script/virtual_clock.h"
#include "editor/runtime/outside_end.h"
#include "editor/runtime/sdl/key_mapping.h"
#include "editor/runtime/sdl/lost_display.h"
#include "editor/runtime/sdl/stderr_capture.h"
#include "editor/runtime/sdl/window_layout.h"
#include "editor/runtime/sdl/window_size_memory.h"

namespace pellan {

namespace {
constexpr const char* kNoWindowAdvice =
    "; without a display run a scripted session: pellan --headless --keys SCRIPT";

// SDL falls back to drivers that show nothing when there is no display; only take them when
// the user asked for them by name.
bool InvisibleDriverByDefault() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver == nullptr) return true;
  const std::string name = driver;
  return (name == "offscreen" || name == "dummy") && (asked == nullptr || name != asked);
}

// X11 takes a window title with non-ASCII characters (the dash, Cyrillic names) only under a
// UTF-8 character type; the C locale of a bare environment would leave the old title.
void UseUtf8CharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (std::string(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

constexpr int kTitleBarAllowance = 40;     // usable desktop bounds still include the frame
constexpr const char* kCloseKey = "\x11";  // closing the window is Ctrl-Q
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(std::optional<KeyScript> script, std::string& error) {
  // The display libraries may complain on standard error (XDG_RUNTIME_DIR, say); without a
  // display our own message comes first, their words after it.
  UseUtf8CharacterType();
  StderrCapture held;
  const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (!started || InvisibleDriverByDefault()) {
    error = started ? std::string("no display to open a window on")
                    : std::string("cannot open a window (") + SDL_GetError() + ")";
    error += kNoWindowAdvice;
    if (started) SDL_Quit();
    std::string said = held.Release();
    while (!said.empty() && said.back() == '\n') said.pop_back();
    if (!said.empty()) error += "\n" + said;
    return nullptr;
  }
  const std::string said = held.Release();
  std::fputs(said.c_str(), stderr);
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  if (script) backend->script_.emplace(std::move(*script));
  SDL_Rect usable{0, 0, 1280, 1024};
  SDL_GetDisplayUsableBounds(0, &usable);
  const WindowSize size = OpeningWindowSize(LoadWindowSize(WindowSizeFile()), usable.w,
                                            usable.h - kTitleBarAllowance);
  // The picture goes to the display as it is (shared memory on X11), only the part that
  // changed: cheaper than a GPU or software renderer drawing the whole window each time.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  backend->window_ = SDL_CreateWindow("pellan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.width, size.height, SDL_WINDOW_RESIZABLE);
  if (backend->window_ != nullptr && SDL_GetWindowSurface(backend->window_) == nullptr) {
    // A display without a surface of its own (Wayland, say): through a renderer then.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
  }
  if (backend->window_ == nullptr || SDL_GetWindowSurface(backend->window_) == nullptr) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")" + kNoWindowAdvice;
    return nullptr;
  }
  // Not more than the window opened with: SDL would enlarge it to the minimum.
  SDL_SetWindowMinimumSize(backend->window_, std::min(kMinimumWindowWidth, size.width),
                           std::min(kMinimumWindowHeight, size.height));
  SDL_StartTextInput();
  ServerKeyRepeats::Listen();
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) RescueOnLostDisplay();
  return backend;
}

SdlBackend::~SdlBackend() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (window_ != nullptr) {
    WindowSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    std::string error;
    if (!SaveWindowSize(WindowSizeFile(), size, error)) {
      std::fprintf(stderr, "pellan: the window size is not remembered: %s\n", error.c_str());
    }
    SDL_DestroyWindow(window_);
  }
  SDL_Quit();
}

void SdlBackend::Type(std::string key) { keys_.Push(std::move(key)); }

void SdlBackend::PumpEvents(int waitMs) {
  SDL_Event event;
  bool have = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
  while (have) {
    switch (event.type) {
      case SDL_QUIT:
        quitRequested_ = true;
        // Closed again before the editor read another key: the user insists, even while the
        // quit question waits for its answer.
        if (closeSent_) RequestOutsideEnd(OutsideEnd::kWindowClosedAgain);
        closeSent_ = true;
        keys_.Push(kCloseKey);
        break;
      case SDL_SYSWMEVENT:
        repeats_.Note(*event.syswm.msg);
        break;
      case SDL_KEYDOWN:
        Press(event.key);
        break;
      case SDL_TEXTINPUT:
        for (std::string& text : MapTextInput(event.text.text, lastPressModifiers_)) {
          Type(std::move(text));
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          Point(event.type == SDL_MOUSEBUTTONDOWN ? MouseEvent::Kind::kPress
                                                  : MouseEvent::Kind::kRelease,
                event.button.x, event.button.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
          Point(MouseEvent::Kind::kDrag, event.motion.x, event.motion.y);
        }
        break;
      case SDL_MOUSEWHEEL:
        Wheel(event.wheel);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          exposed_ = true;  // show again at the next chance (a new size draws anew)
        }
        break;
      default:
        break;
    }
    have = SDL_PollEvent(&event) != 0;
  }
}

void SdlBackend::Present(const Screen& screen) {
  if (shownVersion_ == screen.Version() && !exposed_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (surface->w != picture_.Width() || surface->h != picture_.Height()) {
    picture_.Resize(surface->w, surface->h);
  }
  WindowRect changed;
  if (shownVersion_ != screen.Version()) changed = picture_.Update(RenderScreenRgb(screen));
  shownVersion_ = screen.Version();
  if (exposed_) changed = {0, 0, picture_.Width(), picture_.Height()};
  exposed_ = false;
  if (changed.Empty()) return;  // drawn again the same: nothing to show
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(picture_.Pixels().data()), picture_.Width(), picture_.Height(),
      32, picture_.Width() * 4, SDL_PIXELFORMAT_XRGB8888);
  if (source == nullptr) return;
  SDL_Rect from{changed.x, changed.y, changed.width, changed.height};
  SDL_Rect to = from;
  SDL_BlitSurface(source, &from, surface, &to);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurfaceRects(window_, &from, 1);
  ++presents_;
}

void SdlBackend::SetTitle(const std::string& utf8) {
  if (utf8 != SDL_GetWindowTitle(window_)) SDL_SetWindowTitle(window_, utf8.c_str());
}

void SdlBackend::Press(const SDL_KeyboardEvent& press) {
  const SDL_Keysym& key = press.keysym;
  lastPressModifiers_ = key.mod;
  std::string text = MapKeyPress(key.sym, key.scancode, key.mod);
  const bool repeats = repeats_.Repeats(press);
  if (text.empty()) return;
  if (repeats) {
    keys_.PushRepeat(std::move(text));
  } else {
    Type(std::move(text));
  }
}

namespace {
MouseEvent EventWithModifiers(MouseEvent::Kind kind) {
  MouseEvent event;
  event.kind = kind;
  const SDL_Keymod modifiers = SDL_GetModState();
  event.ctrl = (modifiers & KMOD_CTRL) != 0;
  event.shift = (modifiers & KMOD_SHIFT) != 0;
  return event;
}
}  // namespace

void SdlBackend::Point(MouseEvent::Kind kind, int windowX, int windowY) {
  const ScreenPlacement& p = picture_.Placement();
  if (p.width <= 0 || p.height <= 0) return;  // nothing shown yet
  if (kind != MouseEvent::Kind::kPress) {
    // A drag or release beyond the picture counts at its nearest pixel; a press there is none.
    windowX = std::clamp(windowX, p.x, p.x + p.width - 1);
    windowY = std::clamp(windowY, p.y, p.y + p.height - 1);
  }
  const auto point = picture_.ScreenPointAt(windowX, windowY);
  if (!point) return;
  MouseEvent event = EventWithModifiers(kind);
  event.x = point->first;
  event.y = point->second;
  if (kind == MouseEvent::Kind::kDrag) {
    keys_.PushDrag(MouseKey(event));
  } else {
    keys_.Push(MouseKey(event));
  }
}

void SdlBackend::Wheel(const SDL_MouseWheelEvent& wheel) {
  const int steps = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  const MouseEvent event =
      EventWithModifiers(steps > 0 ? MouseEvent::Kind::kWheelUp : MouseEvent::Kind::kWheelDown);
  for (int i = 0; i < std::abs(steps); ++i) keys_.Push(MouseKey(event));
}

bool SdlBackend::KeyAvailable(const Screen& screen) {
  Present(screen);
  PumpEvents(0);
  if (!keys_.Empty()) return true;
  return script_ && script_->KeyReady(RealSeconds(), screen);
}

std::string SdlBackend::ReadKey(const Screen& screen) {
  if (!KeyAvailable(screen)) return {};
  std::string key = !keys_.Empty() ? keys_.Pop() : script_->TakeKey();
  if (key != kCloseKey) closeSent_ = false;
  return key;
}

void SdlBackend::WaitTicks(int ticks, const Screen& screen) {
  Present(screen);
  const double end = RealSeconds() + (ticks > 0 ? ticks / kTicksPerSecond : 0);
  for (double now = RealSeconds(); now < end; now = RealSeconds()) {
    PumpEvents(static_cast<int>(std::ceil((end - now) * 1000)));
    Present(screen);
  }
}

double SdlBackend::SecondsSinceMidnight() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

void SdlBackend::Beep() {
  if (!audioTried_) {
    audioTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec want{};
      want.freq = 22050;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = 512;
      audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
      if (audio_ != 0) SDL_PauseAudioDevice(audio_, 0);
    }
  }
  if (audio_ == 0) {
    std::fputc('\a', stderr);  // no sound device: the terminal's bell
    return;
  }
  // A short square wave, like the speaker's beep.
  constexpr int kRate = 22050, kFrequency = 800;
  std::vector<std::int16_t> tone(kRate / 7);
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = ((i * kFrequency * 2 / kRate) % 2 == 0) ? 3000 : -3000;
  }
  SDL_QueueAudio(audio_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(std::int16_t)));
}

int SdlBackend::RunCommand(const std::string& commandLine, Screen& screen) {
  std::optional<ScriptedChildKeys> scripted;
  if (script_) scripted.emplace(*script_);
  quitRequested_ = false;
  const int status = RunInChildTerminal(commandLine, screen, [&](ChildTerminal& child) {
    PumpEvents(0);
    if (quitRequested_) return false;  // the Ctrl-Q stays queued for the editor
    while (!keys_.Empty()) child.SendKey(keys_.Pop());
    if (scripted) scripted->Between(child, screen);
    Present(screen);
    return true;
  });
  if (script_) script_->RestartWait();
  Present(screen);
  return status;
}

}  // namespace pellan
