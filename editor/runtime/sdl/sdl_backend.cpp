#include "editor/runtime/sdl/sdl_backend.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "editor/runtime/headless/child_session.h"
#include "editor/runtime/headless/screen_image.h"
#include "editor/runtime/headless/virtual_clock.h"
#include "editor/runtime/outside_end.h"
#include "editor/runtime/sdl/key_mapping.h"
#include "editor/runtime/sdl/lost_display.h"
#include "editor/runtime/sdl/window_layout.h"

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

constexpr int kTitleBarAllowance = 40;     // usable desktop bounds still include the frame
constexpr const char* kCloseKey = "\x11";  // closing the window is Ctrl-Q
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(std::optional<KeyScript> script, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")" + kNoWindowAdvice;
    return nullptr;
  }
  if (InvisibleDriverByDefault()) {
    SDL_Quit();
    error = std::string("no display to open a window on") + kNoWindowAdvice;
    return nullptr;
  }
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  if (script) backend->script_.emplace(std::move(*script));
  SDL_Rect usable{0, 0, 1280, 1024};
  SDL_GetDisplayUsableBounds(0, &usable);
  const ScreenPlacement size = InitialWindow(usable.w, usable.h - kTitleBarAllowance);
  backend->window_ = SDL_CreateWindow("pellan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.width, size.height, SDL_WINDOW_RESIZABLE);
  if (backend->window_ != nullptr) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // whole-pixel scaling stays crisp
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, 0);
  }
  if (backend->renderer_ != nullptr) {
    backend->texture_ =
        SDL_CreateTexture(backend->renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                          Screen::kWidth, Screen::kHeight);
  }
  if (backend->texture_ == nullptr) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")" + kNoWindowAdvice;
    return nullptr;
  }
  SDL_StartTextInput();
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) RescueOnLostDisplay();
  return backend;
}

SdlBackend::~SdlBackend() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlBackend::Type(std::string key, bool repeat) {
  if (repeat) {
    keys_.PushRepeat(std::move(key));
  } else {
    keys_.Push(std::move(key));
  }
}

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
      case SDL_KEYDOWN: {
        const SDL_Keysym& key = event.key.keysym;
        lastPressModifiers_ = key.mod;
        lastPressRepeat_ = event.key.repeat != 0;
        std::string text = MapKeyPress(key.sym, key.scancode, key.mod);
        if (!text.empty()) Type(std::move(text), lastPressRepeat_);
        break;
      }
      case SDL_TEXTINPUT:
        for (std::string& text : MapTextInput(event.text.text, lastPressModifiers_)) {
          Type(std::move(text), lastPressRepeat_);
        }
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          shownVersion_.reset();  // draw again at the next chance
        }
        break;
      default:
        break;
    }
    have = SDL_PollEvent(&event) != 0;
  }
}

void SdlBackend::Present(const Screen& screen) {
  if (shownVersion_ == screen.Version()) return;
  const std::vector<std::uint8_t> rgb = RenderScreenRgb(screen);
  SDL_UpdateTexture(texture_, nullptr, rgb.data(), Screen::kWidth * 3);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const ScreenPlacement place = PlaceScreen(width, height);
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  shownVersion_ = screen.Version();
  ++presents_;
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
