#!/usr/bin/env python3
"""Writes helix_tower.script: the tower game from the home screen to game over and back home.

The finger drags left to right in moves of uneven length and pace (a fixed pseudo-random
sequence), lifts at the right edge and comes down on the left again, so the tower keeps turning
one way without keeping step with the bounce, and the ball lands on the rings at angles all
round. Two minutes of game time is long enough that the ball meets a danger
piece whatever the tower's layout. Run this again after changing the drag.
"""
import pathlib
import random

SECONDS = 120
COINS = "UI/Main_Canvas/Coin-Gem/CoinCounter/Text"
GEMS = "UI/Main_Canvas/Coin-Gem/GemCounter/Text"
Y = 1950  # below the game-over panel's buttons, so the drag never presses one


def lines():
    yield "# The tower game from the home screen: launch it, drag the tower until the ball hits a"
    yield "# danger piece, see the game-over panel and go home, where the balances are as they were."
    yield "# Written by helix_tower_script.py."
    yield "# The splash covers the home screen for about 4 seconds."
    yield "wait 4.4"
    yield "expect-active UI/Splash false"
    yield f"expect-text {COINS} \"0\""
    yield f"expect-text {GEMS} \"0\""
    yield "tap UI/Main_Canvas/Games/HelixTowerButton"
    yield "frames 1"
    yield 'expect-text Canvas/Score "0"'
    yield "expect-active Canvas/GameOverPanel false"
    rng = random.Random(7)
    frames = 0
    x = None
    while frames < SECONDS * 60:
        if x is None:
            x = 100
            yield f"touch-down 0 {x} {Y}"
            yield "frames 1"
            frames += 2
            continue
        x += rng.randint(30, 150)
        if x > 980:
            yield "touch-up 0"
            yield "frames 1"
            frames += 2
            x = None
            continue
        wait = rng.randint(1, 6)
        yield f"touch-move 0 {x} {Y}"
        yield f"frames {wait}"
        frames += 1 + wait
    if x is not None:
        yield "touch-up 0"
    yield "wait 1"
    yield "expect-active Canvas/GameOverPanel true"
    yield 'expect-text Canvas/GameOverPanel/Title "GAME OVER"'
    yield "# The back key takes the game-over panel's Home button."
    yield "key escape"
    yield "frames 2"
    yield "expect-active UI/Main_Canvas/Games/HelixTowerButton true"
    yield f"expect-text {COINS} \"0\""
    yield f"expect-text {GEMS} \"0\""


out = pathlib.Path(__file__).with_name("helix_tower.script")
out.write_text("\n".join(lines()) + "\n")
