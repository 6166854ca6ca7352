/*
 * Runs the score display and the game-over panel of a run. CalculateScore starts a coroutine that
 * adds the points, and update writes the texts each frame and stops that coroutine once the
 * world's RunState reports game over. Reset begins the next run: it saves a beaten best score,
 * zeroes the score and starts the count again.
 */
#include "minigames/two_slide_jump/ingame_ui.h"

#include <algorithm>
#include <string>

#include "core/store_access.h"
#include "minigames/two_slide_jump/game_manager.h"
#include "services/ads_controller.h"

namespace game::TwoSlideJump {

namespace {
eng::Task everySecond(eng::Handle<IngameUI> ui) {
  for (;;) {
    co_await eng::seconds(1);
    // The component may have gone during the wait, so the handle is tested before each use.
    if (!ui) co_return;
    ui->AddScore();
  }
}
// Never overshoots: from 0.95 towards 1 with a step of 0.1 the result is 1, not 1.05.
float moveTowards(float v, float target, float step) {
  return v < target ? std::min(target, v + step) : std::max(target, v - step);
}
}  // namespace

void IngameUI::start() {
  if (eng::FadeGroup* f = fadeOutAlpha.get()) {
    f->alphaValue = 1;
    f->blocksRaycasts = false;
  }
  if (eng::FadeGroup* p = panelAlpha.get()) {
    p->alphaValue = 0;
    p->interactable = false;
    p->blocksRaycasts = false;
  }
  CalculateScore();
  best = storeGetInt(world(), "Best", 0);
  eng::Handle<IngameUI> self(this);
  if (replayButton)
    replayButton->onClick.addListener([self] {
      if (self) self->startCoroutine(self->replay());
    });
  if (quitButton)
    quitButton->onClick.addListener([self] {
      if (self) self->startCoroutine(self->quit());
    });
  if (mainButton)
    mainButton->onClick.addListener([self] {
      if (!self) return;
      // The ad callback keeps the world rather than this component, so going home does not depend
      // on the component still existing.
      eng::World* w = &self->world();
      adsShowInter(*w, [w] { w->loadScene(0); });
    });
}

void IngameUI::CalculateScore() {
  // Without this stop, a second call would leave two coroutines counting and the score would rise
  // by two a second.
  stopScoring();
  scoring_ = startCoroutine(everySecond(eng::Handle<IngameUI>(this)));
  scoringRunning_ = true;
}

void IngameUI::stopScoring() {
  if (scoringRunning_) stopCoroutine(scoring_);
  scoringRunning_ = false;
}

void IngameUI::update() {
  float dt = float(world().time().deltaTime);
  if (eng::FadeGroup* f = fadeOutAlpha.get()) f->alphaValue = moveTowards(f->alphaValue, 0, dt);
  if (currentScore) currentScore->text = "Score : " + std::to_string(score);
  if (bestScore) bestScore->text = best <= 0 ? "" : "Best : " + std::to_string(best);
  // best keeps its old value until Reset, so the new-best text stays up for as long as the panel
  // does.
  if (gameOverText)
    gameOverText->text = (score > best ? "NEW BEST SCORE: " : "YOUR SCORE: ") + std::to_string(score);
  if (eng::FadeGroup* p = panelAlpha.get()) {
    if (runState(world()).isGameOver) {
      stopScoring();
      // Fades in over about a third of a second; the buttons start to respond halfway, once alpha
      // passes 0.5.
      p->alphaValue = moveTowards(p->alphaValue, 1, 3 * dt);
    } else {
      p->alphaValue = 0;
    }
    bool on = p->alphaValue > 0.5f;
    p->interactable = on;
    p->blocksRaycasts = on;
  }
}

eng::Task IngameUI::replay() {
  eng::AudioSource* source = audioSource.get();
  if (source && clickSFX) {
    source->loop = false;
    source->clip = clickSFX;
    source->play();
  }
  eng::Handle<eng::AudioSource> src = audioSource;
  // Lets the click sound finish before the ad; a missing source ends the wait at once.
  co_await eng::until([src] { return !src || !src->isPlaying(); });
  eng::Handle<GameManager> gm = GM;
  adsShowInter(world(), [gm] {
    if (gm) gm->ResetGame();
  });
}

eng::Task IngameUI::quit() {
  eng::AudioSource* source = audioSource.get();
  if (source && clickSFX) {
    source->loop = false;
    source->clip = clickSFX;
    source->play();
  }
  eng::Handle<eng::AudioSource> src = audioSource;
  co_await eng::until([src] { return !src || !src->isPlaying(); });
  world().quit();
}

void IngameUI::Reset() {
  if (eng::FadeGroup* f = fadeOutAlpha.get()) f->alphaValue = 1;
  // Must come before the score is zeroed, or the finished run's result would be lost.
  if (score > best) {
    storeSetInt(world(), "Best", score);
    best = score;
  }
  score = 0;
  CalculateScore();
}

}  // namespace game::TwoSlideJump
