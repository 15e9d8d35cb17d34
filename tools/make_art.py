#!/usr/bin/env python3
"""Draws the game's pictures: every SVG under data/Textures/ (except Demo/) comes from here.

    python3 tools/make_art.py            # (re)writes data/Textures/**.svg and removes stale generated files
    python3 tools/make_art.py --check    # exits 1 if the committed files differ from what this script makes
    python3 tools/make_art.py --list     # prints every generated path

Standard library only, deterministic (seeded by name), output committed. SDL2_image rasterises the files
with nanosvg, so everything here sticks to what nanosvg draws: paths, basic shapes, strokes, opacity and
linear/radial gradients in userSpaceOnUse. No text, filters, masks, clip paths, <use>, style sheets or
stroke-dasharray (its dashes draw stray lines at some sizes; dashes here are separate pieces);
numbers and labels are drawn over the pictures by the game. Every file's width/height equal its viewBox,
so one picture unit is one native pixel (9-slice borders are given in those units below).

Look: deep night-blue grounds, glossy rounded bricks with a top highlight, ember/gold accents, cyan
diamonds. Brick colour sets differ in lightness as well as hue (face L* about 68/59/51/45/37), and a
brick's strength gauge is a bright face over a dark socket, so damage reads as lightness, not hue.

Where things are drawn (sizes are native units = viewBox units):

  path under Textures/                        what it is                                        where used
  ------------------------------------------  ------------------------------------------------  ---------------------------------------
  Bricks/Brick01_{0..4}     136x112           hit-point brick body (dark socket + rim), per     brick templates Brick01G; BrickColor
  Bricks/Brick02_{0..4}     280x112             colour set 0..4; set 0 is the default look       .BrickSprite (index = colour set);
  Bricks/Brick03_{0..4}     424x112             (sizes = GameLayout BrickSize(w): 144w-8 x 112)  boss Gauge_<N> bricks use Brick01_0
  Bricks/Gauge01_{0..4}     136x112           strength gauge: glossy face, fill horizontally   first child of Brick0wG; BrickColor
  Bricks/Gauge02_{0..4}     280x112             from the left (fill = hp/max); same index as     .GageSprite; boss Gauge_<N>
  Bricks/Gauge03_{0..4}     424x112             the body
  Bricks/BallBrick0{1,2,3}  w x 112           still ball brick: glass frame, ring at centre     Brick0wB templates (pick-up at the ring)
  Bricks/BallMoveBrick0{1,2,3} w x 112        moving ball brick body: glass frame with a rail   Brick0wBM body picture
  Bricks/BallCarrier        64x64             ring that carries a pick-up along the rail        Brick0wBM carrier child
  Bricks/Block              136x112           boss fixed block / moving block / rotating bar    boss layouts "Block"
  Bricks/Pillar             128x128           boss fixed round pillar                           boss layouts "Pillar"
  Bricks/BossFrame          408x224           plain boss brick backing (no face)                fallback for a boss without its picture
  Bricks/BossGaugeBody, Bricks/BossGaugeFill 136x112  boss gauge brick: steel socket / violet charge  boss layouts "Gauge_<N>" (fill = hp/max)
  Bricks/BossHpBack, Bricks/BossHpFill 400x48  the boss brick's strength bar under its face      boss layouts "Boss" (fill = hp/max)
  Bricks/BlockMove          136x112           moving or turning block (lit rim, chevrons)       boss layouts "Block" with an animation
  Bricks/PillarMove         128x128           moving pillar (lit ring)                          boss layouts "Pillar" with an animation
  Bricks/BossPickup         64x64             boss ball pick-up: cyan ring, ball and a plus     boss layouts "Ball"
  Balls/Character_{001..010} 64x64            the ten ball looks (stripe, two stripes, flame,   ball templates Prefabs/Characters/*,
                                                gem, rings, star, square, ice, cross, spin)      pick-ups, title balls of the main menu
  Balls/Character_011, _012  64x64            twin orbs (pairs), fan of rays (widening fan)     ball templates Character_011, _012
  Balls/Character_013_{0..4} 64x64            five-point burst in five hues (cycling looks)     ball template Character_013 (Look0..4)
  Balls/Character_014_{0..2} 64x64            three-blade whirl in three hues (cycling looks)   ball template Character_014 (Look0..2)
  Icons/Icon_Character_{001..010} 128x128     ball icons                                        CharacterData.IconName (buy popup, rewards)
  Icons/Icon_Item_00{1..4}  128x128           speed-up, line clear, area sweep, random dir.     ItemData.IconName (slots, buy popup, reveal)
  Icons/Icon_Diamond        128x128           one diamond                                       ItemData Diamond row, rewards
  Icons/Icon_SpecialGuide   128x128           long aim guide with a bounce                      SpecialItemData Guide
  Icons/icon_ColorBlock     128x128           stack of coloured bricks                          SpecialItemData Brick
  Buttons/Character_{001..010}[_on] 160x160   shop ball tile: not owned (dim) / owned (_on)     CharacterData.ButtonIconName (+ "_on")
  Buttons/Item_00{1..4}     160x160           shop item tile                                    ItemData.ButtonName
  Buttons/SpecialGuide[_on], Buttons/ColorBlock[_on] 160x160  special item tiles (not bought/bought)  GuideItemButton, SpecialBrickItemButton
  Backgrounds/Main_{0,1,2}  1080x1920         main menu slideshow                               GameBackGround.BackImage
  Backgrounds/Play          1080x1920         play screen, normal                               BackgroundEffect
  Backgrounds/Play_Warning  1080x1920         play screen, danger (red tint)                    BackgroundWarningEffect
  Backgrounds/Play_Boss     1080x1920         play screen, boss run                             BackgroundBossEffect
  Backgrounds/GameOver      1080x1920         translucent dark-red vignette over the board      EffectController.GameOver
  Backgrounds/FishingPort   1080x1920         pond seen from above                              FishingPortScene
  Backgrounds/Loading       1080x1920         logo / loading scenes                             LogoScene, LoadingScene
  Backgrounds/BossSelect    1080x1920         boss series and stage choice                      BossStageScene, boss mode page
  Play/Field_{0,1,2}        690x1130          faint field patterns, cross-faded                 GameTouchArea.Sprite_Image
  Play/Wall_Side[_Lit]      30x965            left/right wall, normal / lit                     Wall.NormalSprite / CollisionSprite
  Play/Wall_Top[_Lit]       690x30            top wall, normal / lit                            Wall (Top)
  Play/BottomLine[_Warning] 690x40            bottom-line glow, normal / warning                BottomWallEffect / BottomWallWaningEffect
  Play/DangerZone           630x80            striped band over the danger zone                 warning look of the play field
  Play/LaunchPad            160x48            glow under the resting ball                       launch point
  Play/AimLine[_Guide]      128x24            line texture (x along the line), normal / Guide   ShotNormalLine / ShotExpandLine
  Play/ItemB_Bar            690x48            rising line-clear bar                             ItemBCheck picture
  Play/ItemC_Sweeper        360x360           spinning area sweeper                             ItemCCheck
  Play/ItemD_Needle         120x360           swinging random-direction needle (pivot bottom)   ItemDCheck
  Play/ItemSlot             180x180           item slot frame                                   ItemSlot
  Play/ItemSlot_Cool        180x180           cool-down overlay (fill radial 360)               ItemSlot.CoolTime
  Play/ItemSlot_NextTurn    64x64             "armed this turn" check badge                     ItemSlot.NextTurn
  Play/ItemSlot_Lock        64x64             lock badge (the game writes the turns left)       ItemSlot.EnableCount
  HUD/TopBar                1080x240          backing of score/turn/buttons                     play HUD layouts
  HUD/Plate                 120x64            9-slice pill for a number (border 30)             score, turn, ball count, counters
  HUD/Shade                 1080x1920         shade over the HUD while aiming                   PlayUIController.UIShadow
  HUD/NewRecord             900x180           new-record banner (text by the game)              NewRecordDirection
  HUD/ShotClear_{1,2,3}     900x200           one/two/three-shot clear banners                  ShotClearDirection.ShotSprite
  HUD/MultiShot_{On,Off}    140x140           multi-shot switch                                 MultiShotOnOffButton On/OffSprite
  HUD/TwoShot_{On,Off}      140x140           two-shot switch                                   TwoShotOnOffButton On/OffSprite
  HUD/FishBox_Handle        96x200            handle of the slide-out fish box                  fish box (its child arrow: UI/Icon_ArrowUp)
  HUD/FishOffer             640x260           reward-offer panel with three fish slots          adsRewardUI
  HUD/TipBanner             240x100           9-slice ribbon (border 50) for tips / notices     TipPage, Prefabs/Popup/ItemGetAlim
  Hints/Start               480x480           blinking start picture                            StartDirection
  Hints/Finger              140x180           aiming finger (fingertip at 48,8)                 TouchFingerDirection
  Hints/TouchBar            480x40            pulsing aim bar                                   TouchEffectDirection
  Hints/TouchMark           64x80             aim marker                                        TouchMark
  Hints/Pulse               128x128           pulsing ring                                      TouchFingerEff
  Effects/HitFlash_{0..9}   64x64             hit flashes, one per ball look (index 0 = ball 1) BrickCollisionEffect.SpriteList
  Effects/Particle_{Dot,Star,Shard,Spark} 32x32  particle sprites                              wall/brick/pick-up bursts
  Effects/PlusBall_{05,10,20,...,90,99} 200x120  plus-count badges (the game writes "+N")     PlusImage.PlusImages (11, in order)
  Effects/LineClearBurst    760x200           line-clear burst                                  EffectController.BoxCol
  Effects/Sparkle           128x128           new-creature sparkle                              GameCharterAni.NewEffect
  Effects/FeedBurst         128x128           fed / revived creature effect                     FishingPortManager.EffectObj
  Effects/TouchRipple       64x64             creature touch effect                             GameCharterAni.touchEffect
  UI/Panel                  120x120           window, 9-slice border 40                         popups, notice, pause, game over, shop
  UI/Panel_Inner            96x96             inset well, 9-slice border 28                     lists, text areas
  UI/Panel_Header           240x96            title plate, 9-slice border 44                    window titles
  UI/Row                    200x120           list row, 9-slice border 40                       shop rows, dragon rows, leaderboards
  UI/Button_{Gold,Blue,Green,Red,Grey} 400x140  buttons, 9-slice border 64                    OK/Yes/No/continue/buy/...
  UI/Button_Round_{Gold,Blue,Red} 140x140     round icon buttons                                pause, home, arrows, options icons
  UI/Tab_{On,Off}           300x110           tab selected / normal                             ShopTapButton Selected()/Unselected()
  UI/Icon_<name>            96x96             white glyphs for buttons: Close Back ArrowLeft ArrowRight ArrowUp Plus Minus Check
                                              Lock Settings Trophy Medal Share Home Pause Play Restart SoundOn SoundOff Bell BellOff
                                              Video Gift Star Shop Fish FishOff Globe Cloud Coupon Info Book Quit Recall Friends
                                              Games Timer Warning Revival Clean Merge Food FastForward
  UI/Symbol_{Diamond,Badge,Star,DragonBall} 64x64  currency symbols                            wallets, prices, buy popup
  UI/Badge_New              64x64             "new" burst                                       NewMark, shop button mark
  UI/Badge_Buy              96x64             price tag badge                                   UICharacterBox "buy" badge
  UI/SelectedMark           176x176           glowing selection frame                           shop SelectedItemMark / selection
  UI/SelectedGlow           176x176           soft gold glow around a tile                      SelectedItemMark (the second mark)
  UI/CheckBox_{Off,On}      72x72             check boxes                                       AgreeScene
  UI/Toggle_{Off,On}        144x72            switches                                          options
  UI/PageDot_{Off,On}       24x24             page dots                                         tutorial, boss pages
  UI/Gauge_Back, UI/Gauge_Fill 360x40         bar gauge (fill horizontally), border 20          merge gauges (Gage_On), dragon rows
  UI/Flag_KOR, UI/Flag_USA  120x80            language buttons "1" and "2"                      options Tab2
  Popup/Loading_Ball        72x72             bouncing loading ball                             Loading template (core)
  Popup/RandomBox_Rays      720x720           rays behind a revealed prize                      RandomItemDirection
  Popup/Sponsor             800x450           sponsor break illustration                        advert / rewarded video panel
  Popup/DiamondPile         320x220           heap of diamonds                                  DiamondShopPopup
  Menu/Logo                 800x520           logo for KOR ("Q" ball with a brick, red/blue)    main menu first logo picture
  Menu/Logo_Global          800x520           logo elsewhere (ember "Q" ball with a brick)      main menu second logo picture
  Menu/TitleDragon          600x600           friendly dragon mascot                            main menu title dragon, promo banner
  Menu/Banner               960x540           promotional banner art (text by the game)        main menu banner panel
  App/Icon                  512x512           the application's icon (the "Q" ball on night blue) window icon, desktop icons (installed)
  Menu/Button_{Normal,Item,Boss,Daily} 900x220 mode buttons (emblem at the left, text by game) NormalModeButton, ItemModeButton, boss, DailyModeButton
  Tutorial/Page_{00..10}    900x1100          tutorial illustrations (text by the game)         TutorialPage 0..10 (7 = fishing port)
  Boss/Boss{A..J}_{001..030} 408x224          boss brick of each stage (a 3x2 slot brick)       BossData.IconName: "Textures/Boss/" + IconName
  Boss/Series_{A..J}        560x640           boss series card once open                        BossModeButton.MainImage
  Boss/Series_Locked        560x640           closed series card                                BossModeButton (not bought)
  Boss/Star, Boss/StarEmpty 128x128          star rating: a star, and the slot a lost one leaves  BossInfo.Stars, UIGameClearBoss.Stars
  Boss/TurnIcon             48x48             one turn left (violet shot token)                 BossTurnInfo.TurnIcon
  BossSelect/Tile_{A..J}    300x400           stage tile of a series (miniature window at       BossStageScene tiles "Frame"
                                                45,33 210x250, name plate below; motif on top)
  Boss/ScoreBack            900x160           milestone banner backing                          BossScoreDirection.ScoreBack
  Boss/ShotClearIcon        96x96             few-volley clear icon                             UIGameClearBoss.ShotClearIcon
  Boss/Clock                64x64             boss play clock icon                              BossInfo
  BossScore/{10000..90000,100000..900000,1000000} 600x160  milestone plaques: silver star medal for   BossScoreDirection.ScoreImage
                                              10000s, gold for 100000s, diamond crown for 1000000, and the milestone
                                              itself drawn in stroked digits ("10,000")
  FishingPort/Button_On, FishingPort/Button_Off 320x120   tab / merge button looks          tab buttons, merge slots
  FishingPort/Tank          240x240           glass tank frame, 9-slice border 80               FishGrub frame
  FishingPort/Fish/Fish_0{1..4}_{0,1,2} 128x192  swim frames (play 0,1,2,1), head down (-y leads)  fish templates Fish_01..04 (NoDie)
  FishingPort/Fish/Fish_0{1..4}_Die 128x192   dead fish                                         fish templates (DieFihs)
  FishingPort/dragon_Head/DragonHead_{0..4}   160x160  dragon heads, snout down                  DragonLogic head; revival
  FishingPort/dragon_Head/DragonHead_6        160x160  frozen (dead) head, both kinds            NowFreezing
  FishingPort/dragon_body/DragonBody_{0..4,6} 128x128  dragon body segments (6 = frozen)         Body entries
  FishingPort/dragon_tail/DragonTail_{0..4,6} 128x192  dragon tails (6 = frozen)                 last Body entry
  FishingPort/No_DragonHead_{0..4}            160x160  little dragon heads (no horns)            little dragon head; revival
  FishingPort/dragon_body/No_DragonBody_{0..4} 128x128 little dragon segments
  FishingPort/dragon_tail/No_DragonTail_{0..4} 128x192 little dragon tails
  FishingPort/btn_little_dragon, FishingPort/DragonIcon 128x128  row kind icons                  DragonLvUpButton.NowIcon
  FishingPort/Food_{0..4}   128x128           food per kind: flakes, pellets, shrimp, jade pearl, fire pearl   food panel, food shop
  FishingPort/Row           200x120           dragon row backing, 9-slice border 40             dragon view rows
  FishingPort/NoDragon      400x300           empty dragon view hint (egg)                      NoCountDragonPopup

Paths the game fixes by name: Icons/*, Buttons/* (catalogues), BossScore/<milestone>, FishingPort/Button_On/Off,
FishingPort/dragon_Head/..., dragon_body/..., dragon_tail/..., No_DragonHead_N, btn_little_dragon, DragonIcon,
Popup/Loading_Ball. The other folders are this game's own choice.
"""
import argparse
import math
import os
import random
import sys
import zlib
from contextlib import contextmanager

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT_DIR = os.path.join(ROOT, "data", "Textures")
KEEP_DIRS = {"Demo"}  # hand-made pictures that this script leaves alone
MARK = "<!-- made by tools/make_art.py -->"

# ---------------------------------------------------------------------------------------------------------
# Palette
# ---------------------------------------------------------------------------------------------------------
INK = "#070b1c"          # darkest outline
WHITE = "#f4f6ff"
NIGHT = ["#05081a", "#0a1030", "#101944", "#18245a", "#223172", "#33468f", "#4e65b8", "#8497e0"]
GOLD = ["#fff4c8", "#ffd65a", "#f2ac1c", "#b8760c", "#6a3f04"]
DIAMOND = ["#eafcff", "#8fe6ff", "#38bff0", "#1a7cc4", "#0c3d75"]
DANGER = ["#ffd2d6", "#ff7784", "#ec3446", "#a3172a", "#520913"]
GREEN = ["#dcffe0", "#6fe08a", "#2cae57", "#177236", "#0a3a1b"]
GREY = ["#eef0f6", "#b9bfd3", "#8088a4", "#4c5470", "#272c40"]

# Brick colour sets (BrickColorIndex / BrickColor index 0..4): light, face top, face mid, face bottom,
# socket, rim. Face mids step down in lightness: aqua 68, ember 59, rose 51, jade 45, violet 37 (L*).
BRICK_SETS = [
    # 0 ember (default look)
    dict(name="ember", light="#ffe3b8", top="#ffa04c", mid="#e8691e", bottom="#b7470f", socket="#3a1608", rim="#1f0b04"),
    # 1 aqua
    dict(name="aqua", light="#d8fdff", top="#6be6f0", mid="#24b6c8", bottom="#15838f", socket="#0a3038", rim="#04181d"),
    # 2 violet
    dict(name="violet", light="#e2d8ff", top="#8f6cf0", mid="#5835c0", bottom="#3c2190", socket="#1b0f42", rim="#0c0624"),
    # 3 jade
    dict(name="jade", light="#d5f7da", top="#4bb86a", mid="#1d7a3b", bottom="#125828", socket="#0a2a14", rim="#04160a"),
    # 4 rose
    dict(name="rose", light="#ffd9e7", top="#f97aa8", mid="#d43f7a", bottom="#9c2256", socket="#3d0c22", rim="#200511"),
]
BRICK_W = {1: 136, 2: 280, 3: 424}  # GameLayout BrickSize(w) in board units
BRICK_H = 112

# Ball looks, in catalogue order (Character_001..010): (name, light, mid, dark)
BALLS = [
    ("stripe", "#fff3c2", "#ffc23a", "#c77410"),     # 001 Basic One Line: gold, one band
    ("twostripe", "#d9fffb", "#3fd9cf", "#12808a"),  # 002 Two Line Shot: teal, two bands
    ("flame", "#fff0b0", "#ff7a2a", "#b3200f"),      # 003 Move Shot: flame
    ("gem", "#ffd9ff", "#d35cf0", "#6c1c9c"),        # 004 Power up 10%: faceted gem
    ("rings", "#dbe9ff", "#4f8ef5", "#1b3f9e"),      # 005 Blue Circle: rings
    ("star", "#c9d2ff", "#3d4fc9", "#161f66"),       # 006 Blue Star: indigo with a gold star
    ("square", "#e4ffd0", "#6fd64a", "#2a7d1c"),     # 007 Green Square: leaf green, square emblem
    ("ice", "#ffffff", "#bfe9ff", "#5aa7d6"),        # 008 Blue Triangle: ice, triangle facets
    ("cross", "#b9d3ff", "#2456c2", "#0b1f5c"),      # 009 Blue Cross: navy with a white cross
    ("spin", "#d6fbff", "#2cc3f0", "#0d5aa8"),       # 010 Blue Spin: azure spiral
    # The kinds without a shop row (index 10 on): their own looks, not borrowed ones.
    ("twin", "#ffe0ec", "#ff6f9f", "#a3174f"),       # 011 fires in pairs: coral with two orbs
    ("fan", "#f6ffd0", "#a8dc32", "#4c7a0c"),        # 012 widening fan: lime with a fan of rays
    ("burst5", "#ffdcd6", "#ff5a4a", "#9c1a12"),     # 013 look 0: five-point burst, red
    ("burst5", "#ffe9c8", "#ff9a2a", "#a8500a"),     # 013 look 1: orange
    ("burst5", "#fffac8", "#f5d21e", "#9a7a06"),     # 013 look 2: yellow
    ("burst5", "#d8ffe0", "#3fd46a", "#137a32"),     # 013 look 3: green
    ("burst5", "#d8e6ff", "#4f7bf5", "#1b3a9e"),     # 013 look 4: blue
    ("whirl", "#eedcff", "#a35cf0", "#4d1c9c"),      # 014 look 0: three-blade whirl, violet
    ("whirl", "#ffd8f2", "#f04fb8", "#8c1466"),      # 014 look 1: magenta
    ("whirl", "#d6fcff", "#2fd0e0", "#0d6f8a"),      # 014 look 2: cyan
]
BALL_LOOKS_013 = range(12, 17)
BALL_LOOKS_014 = range(17, 20)

ITEMS = [  # Icon_Item_00N: (glyph, colour ramp)
    ("speed", GOLD),
    ("lineclear", ["#d8fdff", "#6be6f0", "#24b6c8", "#15838f", "#0a3038"]),
    ("sweep", ["#eadcff", "#a98af5", "#6a45d6", "#3c2190", "#1b0f42"]),
    ("random", ["#ffd9e7", "#f97aa8", "#d43f7a", "#9c2256", "#3d0c22"]),
]


# ---------------------------------------------------------------------------------------------------------
# Colour helpers
# ---------------------------------------------------------------------------------------------------------
def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(*[x + (y - x) * t for x, y in zip(ra, rb)])


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def frozen(c):
    """A colour as it looks on a frozen (dead) creature: grey, pushed towards pale ice blue."""
    r, g, b = rgb(c)
    y = 0.3 * r + 0.59 * g + 0.11 * b
    grey = hexc(y, y, y)
    return mix(grey, "#bcd8ea", 0.35)


def seeded(name):
    return random.Random(zlib.crc32(name.encode("utf-8")))


def f(v):
    """Number as short, stable text."""
    if isinstance(v, int):
        return str(v)
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------------------------------------------------
# Document builder
# ---------------------------------------------------------------------------------------------------------
class Doc:
    """One SVG file: gradient definitions (ids unique within the file) and a body of elements."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._grads = {}

    # -- gradients (always userSpaceOnUse: nanosvg draws bounding-box gradients flat) --
    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(off), col,
                       '' if op == 1 else ' stop-opacity="%s"' % f(op)))
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        key = ("l", f(x1), f(y1), f(x2), f(y2), tuple(tuple(map(str, s)) for s in stops))
        if key not in self._grads:
            gid = "g%d" % len(self._grads)
            self._grads[key] = gid
            self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" '
                             'y2="%s">%s</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), self._stops(stops)))
        return "url(#%s)" % self._grads[key]

    def rad(self, cx, cy, r, stops, sy=1.0):
        key = ("r", f(cx), f(cy), f(r), f(sy), tuple(tuple(map(str, s)) for s in stops))
        if key not in self._grads:
            gid = "g%d" % len(self._grads)
            self._grads[key] = gid
            tr = ""
            if sy != 1.0:
                tr = ' gradientTransform="translate(%s %s) scale(1 %s) translate(%s %s)"' % (
                    f(cx), f(cy), f(sy), f(-cx), f(-cy))
            self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>'
                             '%s</radialGradient>' % (gid, f(cx), f(cy), f(r), tr, self._stops(stops)))
        return "url(#%s)" % self._grads[key]

    # -- elements --
    def add(self, s):
        self.body.append(s)

    @contextmanager
    def g(self, transform=None, opacity=None):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None and opacity != 1:
            a += ' opacity="%s"' % f(opacity)
        self.body.append("<g%s>" % a)
        yield
        self.body.append("</g>")

    def render(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
                % (f(self.w), f(self.h), f(self.w), f(self.h)))
        parts = [MARK, head]
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>")
        parts.extend(self.body)
        parts.append("</svg>")
        return "\n".join(parts) + "\n"


def paint(fill=None, stroke=None, sw=None, op=None, fop=None, sop=None, join=None, cap=None, rule=None):
    a = ' fill="%s"' % (fill if fill else "none")
    if stroke:
        a += ' stroke="%s"' % stroke
        if sw is not None:
            a += ' stroke-width="%s"' % f(sw)
        if join:
            a += ' stroke-linejoin="%s"' % join
        if cap:
            a += ' stroke-linecap="%s"' % cap
        if sop is not None:
            a += ' stroke-opacity="%s"' % f(sop)
    if op is not None and op != 1:
        a += ' opacity="%s"' % f(op)
    if fop is not None and fop != 1:
        a += ' fill-opacity="%s"' % f(fop)
    if rule:
        a += ' fill-rule="%s"' % rule
    return a


def rect(d, x, y, w, h, r=0, transform=None, **p):
    rr = ' rx="%s"' % f(min(r, w / 2, h / 2)) if r else ""
    tr = ' transform="%s"' % transform if transform else ""
    d.add('<rect x="%s" y="%s" width="%s" height="%s"%s%s%s/>' % (f(x), f(y), f(w), f(h), rr, tr, paint(**p)))


def circle(d, cx, cy, r, **p):
    d.add('<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), paint(**p)))


def ellipse(d, cx, cy, rx, ry, transform=None, **p):
    tr = ' transform="%s"' % transform if transform else ""
    d.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s%s/>' % (f(cx), f(cy), f(rx), f(ry), tr, paint(**p)))


def path(d, data, transform=None, **p):
    tr = ' transform="%s"' % transform if transform else ""
    d.add('<path d="%s"%s%s/>' % (data, tr, paint(**p)))


def poly(d, pts, closed=True, transform=None, **p):
    tag = "polygon" if closed else "polyline"
    tr = ' transform="%s"' % transform if transform else ""
    d.add('<%s points="%s"%s%s/>' % (tag, " ".join("%s,%s" % (f(x), f(y)) for x, y in pts), tr, paint(**p)))


def line(d, x1, y1, x2, y2, **p):
    d.add('<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (f(x1), f(y1), f(x2), f(y2), paint(**p)))


# ---------------------------------------------------------------------------------------------------------
# Geometry helpers
# ---------------------------------------------------------------------------------------------------------
def P(*pts):
    """Path data from a list of commands and numbers."""
    out = []
    for p in pts:
        out.append(p if isinstance(p, str) else f(p))
    return " ".join(out)


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rrect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return P("M", x + r, y, "H", x + w - r, "A", r, r, 0, 0, 1, x + w, y + r, "V", y + h - r,
             "A", r, r, 0, 0, 1, x + w - r, y + h, "H", x + r, "A", r, r, 0, 0, 1, x, y + h - r,
             "V", y + r, "A", r, r, 0, 0, 1, x + r, y, "Z")


def circle_band(cx, cy, r, y1, y2):
    """Part of a disc between two horizontal lines (y1 < y2), as path data: stripes without clip paths."""
    def half(y):
        return math.sqrt(max(0.0, r * r - (y - cy) ** 2))
    x1, x2 = half(y1), half(y2)
    large1 = 0
    return P("M", cx - x1, y1, "L", cx + x1, y1, "A", r, r, 0, large1, 1, cx + x2, y2,
             "L", cx - x2, y2, "A", r, r, 0, 0, 1, cx - x1, y1, "Z")


def arc_path(cx, cy, r, a0, a1):
    """Arc from angle a0 to a1 (degrees, clockwise on screen)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return P("M", x0, y0, "A", r, r, 0, large, 1, x1, y1)


def rot_pt(x, y, cx, cy, deg):
    a = math.radians(deg)
    dx, dy = x - cx, y - cy
    return (cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a))


def rrect_point(x, y, w, h, r, t):
    """Point at distance t along a rounded rectangle's outline, clockwise from the top edge's left end."""
    r = min(r, w / 2, h / 2)
    sx, sy = w - 2 * r, h - 2 * r
    q = math.pi * r / 2
    segs = [("l", x + r, y, 1, 0, sx), ("a", x + w - r, y + r, -90, q), ("l", x + w, y + r, 0, 1, sy),
            ("a", x + w - r, y + h - r, 0, q), ("l", x + w - r, y + h, -1, 0, sx), ("a", x + r, y + h - r, 90, q),
            ("l", x, y + h - r, 0, -1, sy), ("a", x + r, y + r, 180, q)]
    total = 2 * sx + 2 * sy + 4 * q
    t = t % total
    for s in segs:
        length = s[-1]
        if t <= length or s is segs[-1]:
            if s[0] == "l":
                return (s[1] + s[3] * t, s[2] + s[4] * t)
            a = math.radians(s[3] + 90 * (t / q if q else 0))
            return (s[1] + r * math.cos(a), s[2] + r * math.sin(a))
        t -= length
    return (x, y)


def rrect_length(w, h, r):
    r = min(r, w / 2, h / 2)
    return 2 * (w - 2 * r) + 2 * (h - 2 * r) + 2 * math.pi * r


def dashed_rrect(d, x, y, w, h, r, dash, gap, **p):
    """A dashed outline drawn as separate open pieces (nanosvg's own dashes draw stray lines at some sizes)."""
    total = rrect_length(w, h, r)
    n = max(1, int(round(total / (dash + gap))))
    step = total / n
    dash = step * dash / (dash + gap)
    parts = []
    for i in range(n):
        t0 = i * step
        pts = [rrect_point(x, y, w, h, r, t0 + dash * k / 4.0) for k in range(5)]
        parts.append("M " + " L ".join("%s %s" % (f(px), f(py)) for px, py in pts))
    path(d, " ".join(parts), **p)


def gloss(d, x, y, w, h, r, strength=0.45):
    """Top highlight of a glossy rounded face: a soft white band over the upper part."""
    hh = h * 0.46
    rect(d, x + r * 0.35, y + h * 0.06, w - r * 0.7, hh, r * 0.8,
         fill=d.lin(0, y + h * 0.06, 0, y + h * 0.06 + hh, [(0, "#ffffff", strength), (1, "#ffffff", 0)]))


# ---------------------------------------------------------------------------------------------------------
# Bricks
# ---------------------------------------------------------------------------------------------------------
def draw_brick_body(d, w, h, cs, x=0, y=0):
    """The dark socket a hit-point brick shows where its gauge has emptied."""
    rect(d, x, y, w, h, 20, fill=d.lin(0, y, 0, y + h, [(0, lighten(cs["rim"], 0.12)), (1, cs["rim"])]))
    rect(d, x + 5, y + 5, w - 10, h - 10, 15,
         fill=d.lin(0, y + 5, 0, y + h - 5, [(0, darken(cs["socket"], 0.35)), (0.35, cs["socket"]),
                                             (1, lighten(cs["socket"], 0.1))]))
    # a faint groove so an empty brick still reads as a brick of its colour
    rect(d, x + 5, y + 5, w - 10, h - 10, 15, stroke=cs["mid"], sw=2, sop=0.45)


def draw_brick_face(d, w, h, cs, x=0, y=0):
    """The glossy face (the strength gauge): covers the socket inside the rim."""
    fx, fy, fw, fh = x + 5, y + 5, w - 10, h - 10
    rect(d, fx, fy, fw, fh, 15, fill=d.lin(0, fy, 0, fy + fh, [(0, cs["top"]), (0.5, cs["mid"]), (1, cs["bottom"])]))
    # bottom lip and top edge light
    rect(d, fx, fy + fh - 14, fw, 14, 14, fill=darken(cs["bottom"], 0.15), fop=0.5)
    rect(d, fx, fy, fw, fh - 6, 15, fill=d.lin(0, fy, 0, fy + fh, [(0, cs["top"]), (0.5, cs["mid"]), (1, cs["bottom"])]))
    gloss(d, fx, fy, fw, fh, 15, 0.42)
    rect(d, fx + 1, fy + 1, fw - 2, fh - 2, 14, stroke=cs["light"], sw=2, sop=0.35)
    circle(d, fx + 16, fy + 13, 4, fill="#ffffff", fop=0.7)


def draw_glass_frame(d, w, h, x=0, y=0, colour=None):
    colour = colour or GOLD[1]
    rect(d, x + 3, y + 3, w - 6, h - 6, 20, fill=d.lin(0, y, 0, y + h, [(0, "#ffffff", 0.1), (1, "#ffffff", 0.02)]))
    dashed_rrect(d, x + 3, y + 3, w - 6, h - 6, 20, 10, 8, stroke=colour, sw=3, sop=0.6, cap="round")


def draw_ball_ring(d, cx, cy, r=26, colour=None):
    colour = colour or GOLD[1]
    circle(d, cx, cy, r + 6, fill=d.rad(cx, cy, r + 8, [(0.55, colour, 0), (0.8, colour, 0.35), (1, colour, 0)]))
    circle(d, cx, cy, r, stroke=colour, sw=5)
    circle(d, cx, cy, r - 3.5, stroke="#ffffff", sw=1.5, sop=0.6)
    path(d, arc_path(cx, cy, r, 200, 250), stroke="#ffffff", sw=2.5, cap="round", sop=0.9)


def brick_body(width, cs):
    d = Doc(BRICK_W[width], BRICK_H)
    draw_brick_body(d, BRICK_W[width], BRICK_H, cs)
    return d


def brick_gauge(width, cs):
    d = Doc(BRICK_W[width], BRICK_H)
    draw_brick_face(d, BRICK_W[width], BRICK_H, cs)
    return d


def ball_brick(width):
    w = BRICK_W[width]
    d = Doc(w, BRICK_H)
    draw_glass_frame(d, w, BRICK_H)
    draw_ball_ring(d, w / 2, BRICK_H / 2)
    return d


def ball_move_brick(width):
    w = BRICK_W[width]
    d = Doc(w, BRICK_H)
    draw_glass_frame(d, w, BRICK_H)
    cy = BRICK_H / 2
    for k in range(int((w - 56) // 14) + 1):
        circle(d, 28 + k * (w - 56) / max(1, int((w - 56) // 14)), cy, 2.2, fill=GOLD[1], fop=0.55)
    for x in (20, w - 20):
        circle(d, x, cy, 6, fill=GOLD[1], fop=0.7)
        poly(d, [(x + (8 if x < w / 2 else -8), cy - 7), (x + (16 if x < w / 2 else -16), cy),
                 (x + (8 if x < w / 2 else -8), cy + 7)], fill=GOLD[1], fop=0.55)
    return d


def ball_carrier():
    d = Doc(64, 64)
    draw_ball_ring(d, 32, 32, 24)
    return d


def draw_block(d, w, h, x=0, y=0):
    rect(d, x, y, w, h, 14, fill=d.lin(0, y, 0, y + h, [(0, "#6d7ba8"), (1, "#2d3760")]))
    rect(d, x + 6, y + 6, w - 12, h - 12, 9, fill=d.lin(0, y, 0, y + h, [(0, "#56638f"), (1, "#36416c")]))
    # hazard-free steel: diagonal grooves
    n = int(w // 34)
    for i in range(n + 3):
        x0 = x + 6 + i * 34 - (h - 12)
        path(d, P("M", max(x0, x + 12), y + 6 + (max(x0, x + 12) - x0), "L", min(x0 + h - 12, x + w - 12),
                  y + 6 + (min(x0 + h - 12, x + w - 12) - x0)), stroke="#8390bd", sw=5, sop=0.25, cap="round")
    gloss(d, x + 6, y + 6, w - 12, h - 12, 9, 0.25)
    for px, py in ((x + 16, y + 16), (x + w - 16, y + 16), (x + 16, y + h - 16), (x + w - 16, y + h - 16)):
        circle(d, px, py, 5, fill="#9aa6d0")
        circle(d, px - 1, py - 1, 2, fill="#ffffff", fop=0.6)
    rect(d, x + 1.5, y + 1.5, w - 3, h - 3, 13, stroke=INK, sw=3, sop=0.6)


def block():
    d = Doc(136, 112)
    draw_block(d, 136, 112)
    return d


def pillar():
    d = Doc(128, 128)
    circle(d, 64, 64, 62, fill=d.lin(0, 0, 0, 128, [(0, "#7381b0"), (1, "#263057")]))
    circle(d, 64, 64, 50, fill=d.rad(50, 46, 64, [(0, "#8e9ccc"), (0.6, "#4d5b8c"), (1, "#2c365f")]))
    circle(d, 64, 64, 30, stroke="#9aa6d0", sw=4, sop=0.5)
    circle(d, 64, 64, 12, fill="#9aa6d0", fop=0.7)
    ellipse(d, 46, 38, 16, 9, transform="rotate(-35 46 38)", fill="#ffffff", fop=0.35)
    circle(d, 64, 64, 62, stroke=INK, sw=3, sop=0.6)
    return d


# The boss board's own pieces: the machine's steel and a violet charge, so they never read as endless bricks.
BOSS_GAUGE = dict(light="#f1dcff", top="#c48cff", mid="#8f4fe6", bottom="#5b26b0", socket="#1d0f3d", rim="#0b0620")
MOVE_GLOW = "#5fe3ff"


def boss_gauge_body():
    """A boss gauge brick where its charge has gone: a riveted steel socket."""
    d = Doc(136, 112)
    rect(d, 0, 0, 136, 112, 18, fill=d.lin(0, 0, 0, 112, [(0, "#7a86b4"), (1, "#2a3358")]))
    rect(d, 6, 6, 124, 100, 13, fill=d.lin(0, 6, 0, 106, [(0, "#120a2a"), (0.4, BOSS_GAUGE["socket"]), (1, "#2a1a52")]))
    rect(d, 6, 6, 124, 100, 13, stroke=BOSS_GAUGE["mid"], sw=2, sop=0.4)
    for px, py in ((13, 13), (123, 13), (13, 99), (123, 99)):
        circle(d, px, py, 3.5, fill="#b3bde0")
    rect(d, 1.5, 1.5, 133, 109, 17, stroke=INK, sw=3, sop=0.6)
    return d


def boss_gauge_fill():
    """Its charge (the strength gauge, cut from the left as it empties): a violet cell with a bright core."""
    d = Doc(136, 112)
    fx, fy, fw, fh = 6, 6, 124, 100
    rect(d, fx, fy, fw, fh, 13, fill=d.lin(0, fy, 0, fy + fh, [(0, BOSS_GAUGE["top"]), (0.5, BOSS_GAUGE["mid"]),
                                                               (1, BOSS_GAUGE["bottom"])]))
    # charge lines across the cell
    for k in range(3):
        y = fy + 30 + k * 22
        rect(d, fx + 10, y, fw - 20, 5, 2.5, fill=BOSS_GAUGE["light"], fop=0.22)
    gloss(d, fx, fy, fw, fh, 13, 0.4)
    rect(d, fx + 1, fy + 1, fw - 2, fh - 2, 12, stroke=BOSS_GAUGE["light"], sw=2, sop=0.45)
    circle(d, fx + 14, fy + 12, 4, fill="#ffffff", fop=0.7)
    return d


def boss_hp_back():
    """Backing of the boss brick's strength bar (under its face)."""
    d = Doc(400, 48)
    rect(d, 0, 0, 400, 48, 24, fill=INK, fop=0.85)
    rect(d, 4, 4, 392, 40, 20, fill=d.lin(0, 4, 0, 44, [(0, "#1a0d12"), (1, "#3a1420")]))
    rect(d, 1.5, 1.5, 397, 45, 22.5, stroke="#ffffff", sw=2, sop=0.25)
    return d


def boss_hp_fill():
    """The boss brick's strength: a hot red-to-gold bar, cut from the left as the boss weakens."""
    d = Doc(400, 48)
    rect(d, 4, 4, 392, 40, 20, fill=d.lin(4, 0, 396, 0, [(0, DANGER[2]), (0.6, "#ff8a2a"), (1, GOLD[1])]))
    rect(d, 14, 8, 372, 12, 6, fill="#ffffff", fop=0.35)
    return d


def block_move():
    """A moving or turning block: the fixed block's steel with a lit rim and motion chevrons."""
    d = Doc(136, 112)
    draw_block(d, 136, 112)
    rect(d, 3, 3, 130, 106, 14, stroke=MOVE_GLOW, sw=4, sop=0.85)
    for cx in (46, 90):
        poly(d, [(cx - 10, 40), (cx + 6, 56), (cx - 10, 72), (cx - 2, 72), (cx + 14, 56), (cx - 2, 40)], fill=MOVE_GLOW,
             fop=0.75)
    return d


def pillar_move():
    d = pillar()
    circle(d, 64, 64, 58, stroke=MOVE_GLOW, sw=5, sop=0.85)
    circle(d, 64, 64, 12, fill=MOVE_GLOW, fop=0.8)
    return d


def boss_pickup():
    """A ball pick-up of the boss board: a cyan ring holding a ball, with a plus."""
    d = Doc(64, 64)
    draw_ball_ring(d, 32, 32, 24, MOVE_GLOW)
    draw_ball(d, 0, 32, 32, 14)
    circle(d, 47, 17, 9, fill=GREEN[2], stroke=INK, sw=2)
    rect(d, 42, 15.5, 10, 3, 1.5, fill="#ffffff")
    rect(d, 45.5, 12, 3, 10, 1.5, fill="#ffffff")
    return d


# ---------------------------------------------------------------------------------------------------------
# Balls (64x64, radius 30)
# ---------------------------------------------------------------------------------------------------------
def draw_ball(d, idx, cx=32, cy=32, r=30):
    """Ball look idx (0..9) in a 64x64 box; callers scale with a group transform."""
    kind, light, mid, dark = BALLS[idx]
    s = r / 30.0
    with d.g(transform="translate(%s %s) scale(%s)" % (f(cx - 32 * s), f(cy - 32 * s), f(s)) if (cx, cy, r) != (32, 32, 30) else None):
        body = d.rad(24, 21, 42, [(0, light), (0.42, mid), (1, dark)])
        circle(d, 32, 32, 30, fill=body)
        if kind == "stripe":
            path(d, circle_band(32, 32, 30, 26, 38), fill="#fffbea")
            path(d, circle_band(32, 32, 30, 36, 38), fill=dark, fop=0.35)
        elif kind == "twostripe":
            for y1, y2 in ((17, 24), (38, 45)):
                path(d, circle_band(32, 32, 30, y1, y2), fill="#f2fffd")
        elif kind == "flame":
            path(d, P("M", 32, 55, "C", 17, 54, 12, 40, 20, 29, "C", 22, 36, 26, 37, 27, 35, "C", 24, 25, 30, 16, 36, 11,
                      "C", 35, 20, 41, 24, 43, 31, "C", 45, 28, 46, 25, 45, 22, "C", 54, 32, 51, 54, 32, 55, "Z"),
                 fill=d.lin(0, 11, 0, 55, [(0, "#fff6b0"), (0.55, "#ffd23a"), (1, "#ff9a1a")]))
            path(d, P("M", 32, 52, "C", 24, 51, 22, 44, 26, 38, "C", 28, 43, 31, 42, 31, 40, "C", 30, 35, 33, 31, 36, 29,
                      "C", 36, 35, 41, 38, 40, 44, "C", 40, 49, 37, 52, 32, 52, "Z"), fill="#fffbe0", fop=0.9)
        elif kind == "gem":
            pts = [(32 + 17 * math.cos(math.radians(a)), 32 + 17 * math.sin(math.radians(a))) for a in range(-90, 270, 45)]
            poly(d, pts, fill=lighten(mid, 0.35), fop=0.85)
            for i, (x, y) in enumerate(pts):
                ang = math.radians(-90 + i * 45)
                line(d, x, y, 32 + 30 * math.cos(ang), 32 + 30 * math.sin(ang), stroke=light, sw=1.5, sop=0.6)
            for i in range(0, 8, 2):
                x0, y0 = pts[i]
                x1, y1 = pts[(i + 1) % 8]
                a0, a1 = math.radians(-90 + i * 45), math.radians(-90 + (i + 1) * 45)
                poly(d, [(x0, y0), (x1, y1), (32 + 29 * math.cos(a1), 32 + 29 * math.sin(a1)),
                         (32 + 29 * math.cos(a0), 32 + 29 * math.sin(a0))], fill="#ffffff", fop=0.14)
            poly(d, [pts[7], pts[0], pts[1], (32, 32)], fill="#ffffff", fop=0.45)
        elif kind == "rings":
            for rr, op in ((23, 0.9), (15, 0.8), (7, 1)):
                circle(d, 32, 32, rr, stroke="#eaf2ff", sw=4, sop=op)
        elif kind == "star":
            poly(d, star_pts(32, 33, 19, 8), fill=d.lin(0, 14, 0, 52, [(0, "#fff4c0"), (1, "#f2ac1c")]),
                 stroke="#8a5a06", sw=1.5, join="round")
        elif kind == "square":
            rect(d, 19, 19, 26, 26, 6, fill="#f2ffe6", transform="rotate(8 32 32)")
            rect(d, 25, 25, 14, 14, 3, fill=mid, transform="rotate(8 32 32)")
        elif kind == "ice":
            tris = [[(32, 6), (46, 24), (20, 22)], [(20, 22), (46, 24), (32, 42)], [(46, 24), (58, 40), (32, 42)],
                    [(8, 38), (20, 22), (32, 42)], [(32, 42), (58, 40), (40, 58)], [(8, 38), (32, 42), (22, 56)]]
            for i, t in enumerate(tris):
                poly(d, t, fill="#ffffff", fop=[0.55, 0.25, 0.4, 0.15, 0.3, 0.45][i], stroke="#ffffff", sw=1, sop=0.7,
                     join="round")
        elif kind == "cross":
            rect(d, 27, 12, 10, 40, 4, fill="#f4f8ff")
            rect(d, 12, 27, 40, 10, 4, fill="#f4f8ff")
            circle(d, 32, 32, 4, fill=mid)
        elif kind == "twin":
            for x in (21, 43):
                circle(d, x, 33, 10.5, fill="#fff2f7")
                circle(d, x, 33, 5, fill=mid)
            rect(d, 27, 30.5, 10, 5, 2.5, fill="#fff2f7", fop=0.85)
        elif kind == "fan":
            for a in (-38, 0, 38):
                path(d, P("M", 32, 50, "L", 28.5, 15, "Q", 32, 10, 35.5, 15, "Z"), transform="rotate(%d 32 50)" % a,
                     fill="#fbffe8", fop=0.93)
            circle(d, 32, 50, 5.5, fill="#fbffe8")
        elif kind == "burst5":
            poly(d, star_pts(32, 33, 18, 9, n=5), fill="#fff8f4", fop=0.95, join="round")
            circle(d, 32, 33, 5, fill=mid)
        elif kind == "whirl":
            for k in range(3):
                path(d, P("M", 32, 32, "C", 30, 22, 36, 12, 47, 12, "C", 42, 18, 40, 25, 36, 33, "Z"),
                     transform="rotate(%d 32 32)" % (k * 120), fill="#fbf6ff", fop=0.93)
            circle(d, 32, 32, 6, fill="#fbf6ff")
            circle(d, 32, 32, 2.5, fill=dark)
        elif kind == "spin":
            for k in range(3):
                pth = P("M", 36, 31, "C", 38, 19, 50, 13, 58, 21, "C", 50, 18, 42, 23, 41, 34, "Z")
                path(d, pth, transform="rotate(%d 32 32)" % (k * 120), fill="#effdff", fop=0.92)
            circle(d, 32, 32, 7, fill="#effdff")
            circle(d, 32, 32, 3, fill=mid)
        # light and rim
        ellipse(d, 22, 18, 10, 6.5, transform="rotate(-32 22 18)", fill="#ffffff", fop=0.7)
        circle(d, 16, 27, 2.2, fill="#ffffff", fop=0.55)
        circle(d, 32, 32, 29, stroke=darken(dark, 0.35), sw=2.5)


def selected_glow():
    d = Doc(176, 176)
    for inset, width, op in ((2, 14, 0.10), (5, 9, 0.18), (8, 5, 0.32), (10, 2.5, 0.6)):
        rect(d, inset, inset, 176 - 2 * inset, 176 - 2 * inset, 40 - inset, stroke=GOLD[1], sw=width, sop=op)
    for cx, cy in ((20, 20), (156, 156)):
        draw_sparkle(d, cx, cy, 11, GOLD[0], 0.9)
    return d


def ball(idx):
    d = Doc(64, 64)
    draw_ball(d, idx)
    return d


# ---------------------------------------------------------------------------------------------------------
# White glyphs for buttons (96x96). Each draws in colour c; ui_icon adds a soft drop shadow.
# ---------------------------------------------------------------------------------------------------------
def glyph(d, name, c):
    def bar(x1, y1, x2, y2, w=12):
        line(d, x1, y1, x2, y2, stroke=c, sw=w, cap="round")

    def stroke_path(data, w=10):
        path(d, data, stroke=c, sw=w, cap="round", join="round")

    if name == "Close":
        bar(26, 26, 70, 70, 13)
        bar(70, 26, 26, 70, 13)
    elif name == "Back":
        stroke_path(P("M", 40, 36, "H", 58, "A", 18, 18, 0, 0, 1, 58, 72, "H", 36), 11)
        poly(d, [(20, 36), (42, 20), (42, 52)], fill=c, stroke=c, sw=4, join="round")
    elif name in ("ArrowLeft", "ArrowRight", "ArrowUp"):
        pts = [(20, 48), (48, 20), (48, 36), (76, 36), (76, 60), (48, 60), (48, 76)]
        rot = {"ArrowLeft": 0, "ArrowRight": 180, "ArrowUp": 90}[name]
        poly(d, [rot_pt(x, y, 48, 48, rot) for x, y in pts], fill=c, stroke=c, sw=6, join="round")
    elif name == "Plus":
        bar(48, 20, 48, 76, 14)
        bar(20, 48, 76, 48, 14)
    elif name == "Minus":
        bar(20, 48, 76, 48, 14)
    elif name == "Check":
        path(d, P("M", 22, 50, "L", 41, 69, "L", 75, 29), stroke=c, sw=13, cap="round", join="round")
    elif name == "Lock":
        path(d, P("M", 32, 46, "V", 34, "A", 16, 16, 0, 0, 1, 64, 34, "V", 46), stroke=c, sw=9, cap="round")
        path(d, rrect_path(22, 44, 52, 38, 8) + " " + P("M", 48, 55, "A", 5, 5, 0, 1, 1, 47.9, 55, "Z", "M", 45.5, 60,
                                                          "H", 50.5, "V", 71, "H", 45.5, "Z"), fill=c, rule="evenodd")
    elif name == "Settings":
        pts = []
        for i in range(16):
            a = math.radians(i * 22.5)
            r = 36 if i % 2 == 0 else 27
            for da in (-7, 7):
                aa = a + math.radians(da)
                pts.append((48 + r * math.cos(aa), 48 + r * math.sin(aa)))
        data = "M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z " + \
            P("M", 60, 48, "A", 12, 12, 0, 1, 0, 59.99, 48.5, "Z")
        path(d, data, fill=c, rule="evenodd", stroke=c, sw=2, join="round")
    elif name == "Trophy":
        path(d, P("M", 28, 18, "H", 68, "V", 38, "C", 68, 54, 58, 62, 48, 62, "C", 38, 62, 28, 54, 28, 38, "Z"), fill=c)
        stroke_path(P("M", 28, 26, "H", 18, "C", 16, 40, 24, 46, 32, 48), 6)
        stroke_path(P("M", 68, 26, "H", 78, "C", 80, 40, 72, 46, 64, 48), 6)
        rect(d, 43, 60, 10, 12, 0, fill=c)
        rect(d, 30, 70, 36, 10, 4, fill=c)
    elif name == "Medal":
        poly(d, [(30, 12), (44, 12), (54, 40), (40, 40)], fill=c, fop=0.75)
        poly(d, [(66, 12), (52, 12), (42, 40), (56, 40)], fill=c)
        path(d, P("M", 74, 60, "A", 26, 26, 0, 1, 0, 73.99, 60.5, "Z") + " " +
             "M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in star_pts(48, 61, 14, 6)) + " Z", fill=c, rule="evenodd")
    elif name == "Share":
        for (x1, y1, x2, y2) in ((30, 48, 66, 26), (30, 48, 66, 70)):
            line(d, x1, y1, x2, y2, stroke=c, sw=7)
        for x, y in ((28, 48), (68, 24), (68, 72)):
            circle(d, x, y, 12, fill=c)
    elif name == "Home":
        path(d, P("M", 48, 16, "L", 82, 46, "H", 72, "V", 80, "H", 24, "V", 46, "H", 14, "Z", "M", 41, 80, "V", 60,
                  "H", 55, "V", 80, "Z"), fill=c, rule="evenodd", stroke=c, sw=3, join="round")
    elif name == "Pause":
        rect(d, 26, 20, 15, 56, 5, fill=c)
        rect(d, 55, 20, 15, 56, 5, fill=c)
    elif name == "Play":
        poly(d, [(32, 18), (78, 48), (32, 78)], fill=c, stroke=c, sw=8, join="round")
    elif name == "FastForward":
        for x in (14, 42):
            poly(d, [(x, 22), (x + 28, 48), (x, 74)], fill=c, stroke=c, sw=6, join="round")
        bar(80, 22, 80, 74, 9)
    elif name == "Restart":
        a0, a1 = -50, 220
        path(d, arc_path(48, 50, 26, a0, a1), stroke=c, sw=11, cap="round")
        a = math.radians(a1)
        ex, ey = 48 + 26 * math.cos(a), 50 + 26 * math.sin(a)
        tx, ty = -math.sin(a), math.cos(a)
        nx, ny = math.cos(a), math.sin(a)
        poly(d, [(ex + tx * 16, ey + ty * 16), (ex + nx * 13 - tx * 2, ey + ny * 13 - ty * 2),
                 (ex - nx * 13 - tx * 2, ey - ny * 13 - ty * 2)], fill=c, stroke=c, sw=4, join="round")
    elif name in ("SoundOn", "SoundOff"):
        poly(d, [(16, 38), (30, 38), (48, 20), (48, 76), (30, 58), (16, 58)], fill=c, stroke=c, sw=4, join="round")
        if name == "SoundOn":
            path(d, arc_path(50, 48, 14, -50, 50), stroke=c, sw=7, cap="round")
            path(d, arc_path(50, 48, 26, -50, 50), stroke=c, sw=7, cap="round")
        else:
            bar(60, 36, 80, 60, 8)
            bar(80, 36, 60, 60, 8)
    elif name in ("Bell", "BellOff"):
        path(d, P("M", 48, 16, "C", 64, 16, 70, 28, 70, 42, "V", 58, "L", 78, 68, "H", 18, "L", 26, 58, "V", 42,
                  "C", 26, 28, 32, 16, 48, 16, "Z"), fill=c)
        circle(d, 48, 74, 7, fill=c)
        if name == "BellOff":
            bar(18, 18, 78, 78, 8)
    elif name == "Video":
        path(d, rrect_path(12, 24, 54, 48, 10) + " " + P("M", 30, 36, "L", 48, 48, "L", 30, 60, "Z"), fill=c, rule="evenodd")
        poly(d, [(70, 40), (86, 30), (86, 66), (70, 56)], fill=c, stroke=c, sw=4, join="round")
    elif name == "Gift":
        rect(d, 18, 40, 60, 16, 4, fill=c)
        rect(d, 22, 56, 52, 26, 4, fill=c)
        rect(d, 44, 40, 8, 42, 0, fill=INK, fop=0.35)
        path(d, P("M", 48, 40, "C", 36, 22, 22, 28, 30, 38, "Z", "M", 48, 40, "C", 60, 22, 74, 28, 66, 38, "Z"),
             stroke=c, sw=6, join="round")
    elif name == "Star":
        poly(d, star_pts(48, 51, 36, 15), fill=c, stroke=c, sw=5, join="round")
    elif name == "Shop":
        path(d, P("M", 20, 36, "H", 76, "L", 70, 82, "H", 26, "Z"), fill=c, stroke=c, sw=4, join="round")
        path(d, P("M", 34, 40, "V", 30, "A", 14, 14, 0, 0, 1, 62, 30, "V", 40), stroke=c, sw=7, cap="round")
    elif name in ("Fish", "FishOff"):
        path(d, P("M", 14, 48, "C", 26, 26, 56, 22, 70, 48, "C", 56, 74, 26, 70, 14, 48, "Z", "M", 70, 48, "L", 86, 32,
                  "L", 84, 64, "Z", "M", 30, 44, "A", 4, 4, 0, 1, 1, 29.9, 44, "Z"), fill=c, rule="evenodd")
        if name == "FishOff":
            bar(18, 18, 78, 78, 8)
    elif name == "Globe":
        circle(d, 48, 48, 32, stroke=c, sw=7)
        ellipse(d, 48, 48, 13, 32, stroke=c, sw=6)
        line(d, 18, 38, 78, 38, stroke=c, sw=6)
        line(d, 18, 58, 78, 58, stroke=c, sw=6)
    elif name == "Cloud":
        path(d, P("M", 26, 70, "C", 12, 70, 12, 50, 26, 48, "C", 26, 32, 46, 26, 54, 38, "C", 64, 30, 78, 38, 76, 50,
                  "C", 88, 52, 88, 70, 74, 70, "Z"), fill=c)
        poly(d, [(48, 44), (60, 58), (52, 58), (52, 66), (44, 66), (44, 58), (36, 58)], fill=INK, fop=0.35)
    elif name == "Coupon":
        path(d, P("M", 12, 28, "H", 84, "V", 42, "A", 6, 6, 0, 0, 0, 84, 54, "V", 68, "H", 12, "V", 54,
                  "A", 6, 6, 0, 0, 0, 12, 42, "Z"), fill=c)
        for k in range(4):
            rect(d, 60, 32 + k * 9, 4, 5, 1, fill=INK, fop=0.35)
        poly(d, star_pts(36, 48, 11, 5), fill=INK, fop=0.3)
    elif name == "Info":
        path(d, P("M", 82, 48, "A", 34, 34, 0, 1, 0, 81.99, 48.5, "Z", "M", 53.5, 31, "A", 5.5, 5.5, 0, 1, 0, 53.49, 31.2,
                  "Z", "M", 42.5, 42, "H", 53.5, "V", 68, "H", 42.5, "Z"), fill=c, rule="evenodd")
    elif name == "Book":
        path(d, P("M", 48, 28, "C", 36, 18, 22, 20, 12, 24, "V", 74, "C", 22, 70, 36, 70, 48, 78, "Z"), fill=c)
        path(d, P("M", 48, 28, "C", 60, 18, 74, 20, 84, 24, "V", 74, "C", 74, 70, 60, 70, 48, 78, "Z"), fill=c, fop=0.8)
    elif name == "Quit":
        path(d, arc_path(48, 52, 28, -60, 240), stroke=c, sw=10, cap="round")
        bar(48, 16, 48, 48, 10)
    elif name == "Recall":
        for x, y in ((26, 24), (48, 18), (70, 24)):
            circle(d, x, y, 8, fill=c)
        path(d, P("M", 48, 34, "V", 62), stroke=c, sw=12, cap="round")
        poly(d, [(28, 56), (68, 56), (48, 80)], fill=c, stroke=c, sw=5, join="round")
    elif name == "Friends":
        circle(d, 36, 34, 13, fill=c)
        path(d, P("M", 12, 78, "C", 12, 56, 24, 50, 36, 50, "C", 48, 50, 60, 56, 60, 78, "Z"), fill=c)
        circle(d, 64, 30, 11, fill=c, fop=0.8)
        path(d, P("M", 58, 48, "C", 72, 44, 86, 52, 86, 74, "H", 64, "C", 64, 62, 62, 54, 58, 48, "Z"), fill=c, fop=0.8)
    elif name == "Games":
        path(d, P("M", 26, 32, "H", 70, "C", 82, 32, 88, 48, 88, 60, "C", 88, 72, 78, 74, 72, 66, "L", 66, 58, "H", 30,
                  "L", 24, 66, "C", 18, 74, 8, 72, 8, 60, "C", 8, 48, 14, 32, 26, 32, "Z"), fill=c)
        rect(d, 24, 40, 6, 18, 1, fill=INK, fop=0.4)
        rect(d, 18, 46, 18, 6, 1, fill=INK, fop=0.4)
        circle(d, 66, 44, 4, fill=INK, fop=0.4)
        circle(d, 74, 52, 4, fill=INK, fop=0.4)
    elif name == "Timer":
        circle(d, 48, 54, 28, stroke=c, sw=8)
        rect(d, 40, 12, 16, 9, 3, fill=c)
        bar(48, 54, 48, 38, 7)
        bar(48, 54, 60, 60, 7)
    elif name == "Warning":
        path(d, P("M", 48, 12, "L", 88, 80, "H", 8, "Z", "M", 42, 34, "H", 54, "L", 51.5, 60, "H", 44.5, "Z",
                  "M", 54, 70, "A", 6, 6, 0, 1, 0, 53.99, 70.2, "Z"), fill=c, rule="evenodd", stroke=c, sw=5, join="round")
    elif name == "Revival":
        path(d, P("M", 48, 82, "C", 20, 62, 10, 48, 12, 34, "C", 14, 18, 36, 14, 48, 30, "C", 60, 14, 82, 18, 84, 34,
                  "C", 86, 48, 76, 62, 48, 82, "Z", "M", 43, 36, "H", 53, "V", 46, "H", 63, "V", 56, "H", 53, "V", 66,
                  "H", 43, "V", 56, "H", 33, "V", 46, "H", 43, "Z"), fill=c, rule="evenodd")
    elif name == "Clean":
        bar(66, 14, 46, 52, 8)
        path(d, P("M", 34, 46, "L", 60, 58, "L", 50, 84, "C", 36, 84, 22, 76, 16, 66, "Z"), fill=c)
        for x, y, r in ((76, 60, 6), (82, 76, 4), (70, 82, 3)):
            circle(d, x, y, r, fill=c)
    elif name == "Merge":
        for x in (24, 48, 72):
            circle(d, x, 72, 9, fill=c)
        path(d, P("M", 24, 60, "C", 24, 48, 48, 50, 48, 38, "M", 72, 60, "C", 72, 48, 48, 50, 48, 38, "M", 48, 60,
                  "V", 36), stroke=c, sw=6, cap="round")
        poly(d, [(34, 36), (62, 36), (48, 14)], fill=c, stroke=c, sw=4, join="round")
    elif name == "Food":
        path(d, P("M", 12, 46, "H", 84, "C", 84, 68, 70, 80, 48, 80, "C", 26, 80, 12, 68, 12, 46, "Z"), fill=c)
        for x, y in ((34, 38), (48, 34), (62, 38), (41, 28), (55, 27)):
            circle(d, x, y, 6, fill=c)
    else:
        raise KeyError(name)


UI_ICONS = ["Close", "Back", "ArrowLeft", "ArrowRight", "ArrowUp", "Plus", "Minus", "Check", "Lock", "Settings",
            "Trophy", "Medal", "Share", "Home", "Pause", "Play", "Restart", "SoundOn", "SoundOff", "Bell", "BellOff",
            "Video", "Gift", "Star", "Shop", "Fish", "FishOff", "Globe", "Cloud", "Coupon", "Info", "Book", "Quit",
            "Recall", "Friends", "Games", "Timer", "Warning", "Revival", "Clean", "Merge", "Food", "FastForward"]


def ui_icon(name):
    d = Doc(96, 96)
    with d.g(transform="translate(0 3)", opacity=0.35):
        glyph(d, name, INK)
    glyph(d, name, WHITE)
    return d


# ---------------------------------------------------------------------------------------------------------
# Currency and badges
# ---------------------------------------------------------------------------------------------------------
def draw_diamond(d, cx, cy, s, ramp=DIAMOND):
    """A cut gem, s = half width."""
    t = cy - s * 0.62
    m = cy - s * 0.18
    b = cy + s * 0.95
    poly(d, [(cx - s, m), (cx - s * 0.55, t), (cx + s * 0.55, t), (cx + s, m), (cx, b)],
         fill=d.lin(0, t, 0, b, [(0, ramp[1]), (1, ramp[3])]), stroke=ramp[4], sw=max(1.5, s * 0.06), join="round")
    poly(d, [(cx - s * 0.55, t), (cx - s * 0.2, m), (cx - s, m)], fill=ramp[0], fop=0.8)
    poly(d, [(cx - s * 0.55, t), (cx + s * 0.55, t), (cx + s * 0.2, m), (cx - s * 0.2, m)], fill=ramp[0], fop=0.55)
    poly(d, [(cx + s * 0.55, t), (cx + s, m), (cx + s * 0.2, m)], fill=ramp[1], fop=0.6)
    poly(d, [(cx - s, m), (cx - s * 0.2, m), (cx, b)], fill=ramp[1], fop=0.45)
    poly(d, [(cx - s * 0.2, m), (cx + s * 0.2, m), (cx, b)], fill=ramp[2], fop=0.5)
    poly(d, [(cx + s * 0.2, m), (cx + s, m), (cx, b)], fill=ramp[3], fop=0.5)


def draw_sparkle(d, cx, cy, r, c="#ffffff", op=1.0):
    poly(d, [(cx, cy - r), (cx + r * 0.22, cy - r * 0.22), (cx + r, cy), (cx + r * 0.22, cy + r * 0.22), (cx, cy + r),
             (cx - r * 0.22, cy + r * 0.22), (cx - r, cy), (cx - r * 0.22, cy - r * 0.22)], fill=c, fop=op)


def draw_star(d, cx, cy, r, ramp=GOLD, empty=False):
    if empty:
        poly(d, star_pts(cx, cy, r, r * 0.45), fill=NIGHT[1], fop=0.8, stroke=NIGHT[5], sw=r * 0.1, join="round")
        return
    poly(d, star_pts(cx, cy, r, r * 0.45), fill=d.lin(0, cy - r, 0, cy + r, [(0, ramp[0]), (0.45, ramp[1]), (1, ramp[2])]),
         stroke=ramp[4], sw=r * 0.09, join="round")
    poly(d, star_pts(cx, cy - r * 0.05, r * 0.55, r * 0.25), fill="#ffffff", fop=0.35)


def draw_pearl(d, cx, cy, r):
    """The dragon pearl (Dragon Ball currency): warm glowing orb with a flame wisp."""
    circle(d, cx, cy, r * 1.15, fill=d.rad(cx, cy, r * 1.2, [(0.6, "#ffb347", 0.5), (1, "#ffb347", 0)]))
    circle(d, cx, cy, r, fill=d.rad(cx - r * 0.3, cy - r * 0.35, r * 1.4, [(0, "#fffbe6"), (0.35, "#ffd36b"),
                                                                           (0.8, "#f08a1c"), (1, "#b3520a")]))
    path(d, P("M", cx - r * 0.45, cy + r * 0.35, "C", cx - r * 0.2, cy - r * 0.1, cx + r * 0.5, cy + r * 0.1, cx + r * 0.3,
              cy - r * 0.5, "C", cx + r * 0.7, cy - r * 0.1, cx + r * 0.45, cy + r * 0.55, cx - r * 0.45, cy + r * 0.35, "Z"),
         fill="#fff3c8", fop=0.55)
    ellipse(d, cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.18, transform="rotate(-35 %s %s)" % (f(cx - r * 0.35), f(cy - r * 0.4)),
            fill="#ffffff", fop=0.8)
    circle(d, cx, cy, r, stroke="#7a3606", sw=max(1.5, r * 0.06))


def draw_badge_shield(d, cx, cy, s):
    pth = P("M", cx, cy - s, "L", cx + s * 0.85, cy - s * 0.6, "V", cy + s * 0.05, "C", cx + s * 0.85, cy + s * 0.55,
            cx + s * 0.4, cy + s * 0.85, cx, cy + s, "C", cx - s * 0.4, cy + s * 0.85, cx - s * 0.85, cy + s * 0.55,
            cx - s * 0.85, cy + s * 0.05, "V", cy - s * 0.6, "Z")
    path(d, pth, fill=d.lin(0, cy - s, 0, cy + s, [(0, "#ffb36b"), (1, "#c2410f")]), stroke="#5c1a04", sw=s * 0.08,
         join="round")
    poly(d, star_pts(cx, cy - s * 0.02, s * 0.45, s * 0.2), fill="#fff4c8")


def symbol(kind):
    d = Doc(64, 64)
    if kind == "Diamond":
        draw_diamond(d, 32, 33, 27)
    elif kind == "Badge":
        draw_badge_shield(d, 32, 32, 28)
    elif kind == "Star":
        draw_star(d, 32, 34, 29)
    elif kind == "DragonBall":
        draw_pearl(d, 32, 32, 24)
    return d


def badge_new():
    d = Doc(64, 64)
    poly(d, star_pts(32, 32, 31, 22, n=12, rot=-90), fill=d.lin(0, 0, 0, 64, [(0, DANGER[1]), (1, DANGER[3])]),
         stroke=DANGER[4], sw=2, join="round")
    draw_sparkle(d, 32, 32, 16, "#ffffff")
    circle(d, 44, 20, 3, fill="#ffffff", fop=0.8)
    return d


def badge_buy():
    d = Doc(96, 64)
    path(d, P("M", 6, 32, "L", 26, 8, "H", 86, "A", 6, 6, 0, 0, 1, 92, 14, "V", 50, "A", 6, 6, 0, 0, 1, 86, 56, "H", 26, "Z"),
         fill=d.lin(0, 8, 0, 56, [(0, GREEN[1]), (1, GREEN[3])]), stroke=GREEN[4], sw=3, join="round")
    circle(d, 24, 32, 6, fill=GREEN[4])
    with d.g(transform="translate(46 14) scale(0.38)"):
        glyph(d, "Shop", WHITE)
    return d


def selected_mark():
    d = Doc(176, 176)
    rect(d, 4, 4, 168, 168, 36, stroke=GOLD[1], sw=6)
    rect(d, 10, 10, 156, 156, 31, stroke=GOLD[0], sw=2, sop=0.6)
    circle(d, 150, 26, 20, fill=d.lin(0, 6, 0, 46, [(0, GREEN[1]), (1, GREEN[3])]), stroke=INK, sw=2, sop=0.6)
    with d.g(transform="translate(135 11) scale(0.32)"):
        glyph(d, "Check", WHITE)
    return d


# ---------------------------------------------------------------------------------------------------------
# Panels, buttons and small controls (9-slice friendly: uniform borders, gradients only across the middle)
# ---------------------------------------------------------------------------------------------------------
BUTTON_RAMPS = {
    "Gold": ["#fff1bf", "#ffc93a", "#f0a01a", "#b86c06", "#5e3402"],
    "Blue": ["#d7e4ff", "#5f8ff7", "#3a66de", "#2344a6", "#101f55"],
    "Green": ["#dcffe2", "#5fd67e", "#2ead58", "#1a7a3a", "#0a3a1b"],
    "Red": ["#ffd6da", "#ff6f7c", "#e8394b", "#a81c2e", "#520913"],
    "Grey": ["#eef0f6", "#a9b0c6", "#7e87a3", "#535b78", "#262b40"],
}


def panel():
    d = Doc(120, 120)
    rect(d, 0, 0, 120, 120, 36, fill=d.lin(0, 0, 0, 120, [(0, NIGHT[6]), (1, NIGHT[4])]))
    rect(d, 5, 5, 110, 110, 31, fill=d.lin(0, 5, 0, 115, [(0, NIGHT[3]), (1, NIGHT[2])]))
    rect(d, 6.5, 6.5, 107, 107, 30, stroke="#ffffff", sw=1.5, sop=0.12)
    return d


def panel_inner():
    d = Doc(96, 96)
    rect(d, 0, 0, 96, 96, 24, fill=NIGHT[1], fop=0.9)
    rect(d, 0, 0, 96, 96, 24, fill=d.lin(0, 0, 0, 28, [(0, "#000000", 0.35), (1, "#000000", 0)]))
    rect(d, 1, 1, 94, 94, 23, stroke=NIGHT[5], sw=2, sop=0.6)
    return d


def panel_header():
    d = Doc(240, 96)
    r = BUTTON_RAMPS["Gold"]
    rect(d, 0, 4, 240, 92, 40, fill=r[4])
    rect(d, 0, 0, 240, 88, 40, fill=d.lin(0, 0, 0, 88, [(0, r[1]), (1, r[3])]))
    rect(d, 14, 6, 212, 34, 17, fill=d.lin(0, 6, 0, 40, [(0, "#ffffff", 0.45), (1, "#ffffff", 0)]))
    rect(d, 2, 2, 236, 84, 38, stroke=r[0], sw=2, sop=0.5)
    return d


def row_panel(accent=None):
    d = Doc(200, 120)
    rect(d, 0, 0, 200, 120, 28, fill=d.lin(0, 0, 0, 120, [(0, NIGHT[5]), (1, NIGHT[3])]))
    rect(d, 4, 4, 192, 112, 24, fill=d.lin(0, 4, 0, 116, [(0, NIGHT[3]), (1, NIGHT[2])]))
    if accent:
        rect(d, 4, 4, 192, 112, 24, stroke=accent, sw=2, sop=0.5)
    return d


def draw_button_face(d, x, y, w, h, r, ramp, lip=12):
    rect(d, x, y + lip, w, h - lip, r, fill=ramp[4])
    rect(d, x, y + lip * 0.5, w, h - lip * 0.5, r, fill=ramp[3])
    rect(d, x, y, w, h - lip, r, fill=d.lin(0, y, 0, y + h - lip, [(0, ramp[1]), (0.55, ramp[2]), (1, ramp[3])]))
    rect(d, x + r * 0.4, y + 5, w - r * 0.8, (h - lip) * 0.42, r * 0.7,
         fill=d.lin(0, y + 5, 0, y + 5 + (h - lip) * 0.42, [(0, "#ffffff", 0.5), (1, "#ffffff", 0)]))
    rect(d, x + 2, y + 2, w - 4, h - lip - 4, r - 2, stroke=ramp[0], sw=2, sop=0.45)


def button(colour):
    d = Doc(400, 140)
    draw_button_face(d, 0, 0, 400, 140, 48, BUTTON_RAMPS[colour])
    return d


def round_button(colour):
    d = Doc(140, 140)
    ramp = BUTTON_RAMPS[colour]
    circle(d, 70, 76, 64, fill=ramp[4])
    circle(d, 70, 72, 64, fill=ramp[3])
    circle(d, 70, 66, 62, fill=d.lin(0, 4, 0, 128, [(0, ramp[1]), (0.55, ramp[2]), (1, ramp[3])]))
    ellipse(d, 70, 34, 40, 22, fill=d.lin(0, 12, 0, 56, [(0, "#ffffff", 0.5), (1, "#ffffff", 0)]))
    circle(d, 70, 66, 60, stroke=ramp[0], sw=2, sop=0.45)
    return d


def tab(on):
    d = Doc(300, 110)
    ramp = BUTTON_RAMPS["Gold"] if on else [NIGHT[7], NIGHT[5], NIGHT[4], NIGHT[3], NIGHT[1]]
    top = P("M", 0, 110, "V", 30, "A", 30, 30, 0, 0, 1, 30, 0, "H", 270, "A", 30, 30, 0, 0, 1, 300, 30, "V", 110, "Z")
    path(d, top, fill=d.lin(0, 0, 0, 110, [(0, ramp[1]), (1, ramp[3])]))
    path(d, P("M", 14, 50, "V", 34, "A", 22, 22, 0, 0, 1, 36, 12, "H", 264, "A", 22, 22, 0, 0, 1, 286, 34, "V", 50, "Z"),
         fill=d.lin(0, 12, 0, 50, [(0, "#ffffff", 0.4 if on else 0.2), (1, "#ffffff", 0)]))
    path(d, top, stroke=ramp[0], sw=2, sop=0.5)
    return d


def checkbox(on):
    d = Doc(72, 72)
    rect(d, 2, 2, 68, 68, 16, fill=NIGHT[1], stroke=NIGHT[6] if not on else GOLD[1], sw=4)
    if on:
        with d.g(transform="translate(6 4) scale(0.62)"):
            glyph(d, "Check", GOLD[1])
    return d


def toggle(on):
    d = Doc(144, 72)
    rect(d, 2, 6, 140, 60, 30, fill=(GREEN[2] if on else NIGHT[2]), stroke=(GREEN[4] if on else NIGHT[5]), sw=3)
    rect(d, 10, 12, 124, 20, 10, fill="#ffffff", fop=0.12)
    cx = 108 if on else 36
    circle(d, cx, 38, 26, fill=d.lin(0, 12, 0, 64, [(0, "#ffffff"), (1, GREY[1])]), stroke=INK, sw=2, sop=0.4)
    return d


def page_dot(on):
    d = Doc(24, 24)
    circle(d, 12, 12, 10 if on else 7, fill=GOLD[1] if on else NIGHT[6], fop=1 if on else 0.7)
    return d


def gauge_back():
    d = Doc(360, 40)
    rect(d, 0, 0, 360, 40, 20, fill=NIGHT[0])
    rect(d, 2, 2, 356, 36, 18, stroke=NIGHT[5], sw=2, sop=0.7)
    return d


def gauge_fill():
    d = Doc(360, 40)
    rect(d, 4, 4, 352, 32, 16, fill=d.lin(0, 4, 0, 36, [(0, "#9ff5ff"), (0.5, "#2fc2e8"), (1, "#1a7cc4")]))
    rect(d, 12, 7, 336, 10, 5, fill="#ffffff", fop=0.45)
    return d


def flag(kind):
    d = Doc(120, 80)
    if kind == "KOR":
        rect(d, 0, 0, 120, 80, 10, fill="#f7f8fb")
        # taegeuk: red upper half, blue lower half, two small circles swapping
        path(d, P("M", 40, 40, "A", 20, 20, 0, 0, 1, 80, 40, "A", 10, 10, 0, 0, 0, 60, 40, "A", 10, 10, 0, 0, 1, 40, 40, "Z"),
             fill="#cd2e3a", transform="rotate(33.7 60 40)")
        path(d, P("M", 40, 40, "A", 10, 10, 0, 0, 0, 60, 40, "A", 10, 10, 0, 0, 1, 80, 40, "A", 20, 20, 0, 0, 1, 40, 40, "Z"),
             fill="#0047a0", transform="rotate(33.7 60 40)")
        # trigrams, simplified to three bars each
        for (cx, cy, a) in ((22, 17, -56.3), (98, 63, -56.3), (98, 17, 56.3), (22, 63, 56.3)):
            for k in (-6, 0, 6):
                rect(d, cx - 10, cy + k - 2, 20, 4, 0, fill="#1a1a1a", transform="rotate(%s %s %s)" % (f(a), f(cx), f(cy)))
        rect(d, 1, 1, 118, 78, 9, stroke=INK, sw=2, sop=0.3)
    else:
        rect(d, 0, 0, 120, 80, 10, fill="#f7f8fb")
        for k in range(7):
            rect(d, 0, k * 80 / 6.5, 120, 80 / 13, 0, fill="#b22234")
        rect(d, 0, 0, 52, 43, 0, fill="#3c3b6e")
        for i in range(4):
            for j in range(3):
                circle(d, 8 + i * 12, 8 + j * 13, 2.4, fill="#ffffff")
        rect(d, 0, 0, 120, 80, 10, stroke="#f7f8fb", sw=4)
        rect(d, 1, 1, 118, 78, 9, stroke=INK, sw=2, sop=0.3)
    return d


# ---------------------------------------------------------------------------------------------------------
# Icons (128x128) and shop tiles (160x160)
# ---------------------------------------------------------------------------------------------------------
def draw_item_glyph(d, idx, c=WHITE):
    kind = ITEMS[idx][0]
    if kind == "speed":
        for y, x0 in ((44, 20), (64, 14), (84, 22)):
            line(d, x0, y, x0 + 22, y, stroke=c, sw=6, cap="round", sop=0.7)
        poly(d, [(74, 16), (44, 68), (64, 68), (54, 112), (92, 52), (70, 52), (84, 16)], fill=c, stroke=c, sw=3,
             join="round")
    elif kind == "lineclear":
        for x in (28, 50, 72, 94):
            rect(d, x - 9, 26, 18, 14, 3, fill=c, fop=0.55, transform="rotate(%d %d 33)" % ((x * 7) % 30 - 15, x))
        rect(d, 16, 58, 96, 14, 7, fill=c)
        for x in (36, 64, 92):
            poly(d, [(x - 10, 96), (x, 84), (x + 10, 96)], stroke=c, sw=5, cap="round", join="round", sop=0.8)
    elif kind == "sweep":
        for k in range(3):
            path(d, P("M", 64, 64, "C", 70, 44, 90, 34, 106, 44, "C", 90, 44, 78, 52, 74, 68, "Z"),
                 transform="rotate(%d 64 64)" % (k * 120), fill=c)
        circle(d, 64, 64, 10, fill=c)
        path(d, arc_path(64, 64, 46, 200, 300), stroke=c, sw=4, cap="round", sop=0.6)
        path(d, arc_path(64, 64, 46, 20, 120), stroke=c, sw=4, cap="round", sop=0.6)
    elif kind == "random":
        for ang, ln in ((-70, 40), (-20, 34), (30, 42), (110, 30), (160, 38), (-130, 32)):
            a = math.radians(ang)
            x2, y2 = 64 + ln * math.cos(a), 64 + ln * math.sin(a)
            line(d, 64 + 10 * math.cos(a), 64 + 10 * math.sin(a), x2, y2, stroke=c, sw=6, cap="round")
            hx, hy = x2 + 8 * math.cos(a), y2 + 8 * math.sin(a)
            poly(d, [(hx, hy), rot_pt(x2 - 4 * math.cos(a), y2 - 4 * math.sin(a), x2, y2, 90),
                     rot_pt(x2 - 4 * math.cos(a), y2 - 4 * math.sin(a), x2, y2, -90)], fill=c, stroke=c, sw=5, join="round")
        circle(d, 64, 64, 9, fill=c)


def draw_round_badge(d, cx, cy, r, ramp):
    circle(d, cx, cy + 3, r, fill=ramp[4])
    circle(d, cx, cy, r, fill=d.lin(0, cy - r, 0, cy + r, [(0, ramp[1]), (1, ramp[3])]))
    circle(d, cx, cy, r - 6, fill=d.rad(cx, cy - r * 0.3, r * 1.1, [(0, ramp[2]), (1, ramp[3])]))
    ellipse(d, cx, cy - r * 0.55, r * 0.62, r * 0.3, fill=d.lin(0, cy - r * 0.85, 0, cy - r * 0.25,
                                                                [(0, "#ffffff", 0.45), (1, "#ffffff", 0)]))
    circle(d, cx, cy, r - 1.5, stroke=ramp[0], sw=3, sop=0.55)


def item_icon(idx):
    d = Doc(128, 128)
    ramp = ITEMS[idx][1]
    draw_round_badge(d, 64, 62, 58, ramp)
    with d.g(transform="translate(0 3)", opacity=0.3):
        draw_item_glyph(d, idx, INK)
    draw_item_glyph(d, idx)
    return d


def draw_guide_glyph(d, c=WHITE):
    pts = [(30, 100), (98, 44), (52, 16)]
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        n = 6
        for k in range(n):
            t = (k + 0.5) / n
            circle(d, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, 4.5, fill=c)
    rect(d, 100, 20, 8, 70, 4, fill=c, fop=0.5)
    circle(d, 30, 100, 11, fill=c)
    draw_sparkle(d, 98, 44, 10, c)


def draw_special(d, kind):
    """Special item emblem in a 128x128 box: the long guide, or a stack of coloured bricks."""
    if kind == "Guide":
        draw_round_badge(d, 64, 62, 58, [NIGHT[7], NIGHT[5], NIGHT[4], NIGHT[3], NIGHT[1]])
        circle(d, 64, 62, 57, stroke=GOLD[1], sw=4)
        draw_guide_glyph(d, GOLD[0])
        return
    circle(d, 64, 64, 60, fill=d.rad(64, 64, 62, [(0, NIGHT[4], 0.9), (1, NIGHT[2], 0.9)]))
    circle(d, 64, 64, 59, stroke=GOLD[1], sw=4)
    sc = 0.25
    bw, bh = 136 * sc, 112 * sc
    for x, y, c in [(28, 80, 0), (64, 80, 1), (100, 80, 2), (46, 50, 3), (82, 50, 4)]:
        with d.g(transform="translate(%s %s) scale(%s)" % (f(x - bw / 2), f(y - bh / 2), f(sc))):
            draw_brick_body(d, 136, 112, BRICK_SETS[c])
            draw_brick_face(d, 136, 112, BRICK_SETS[c])
    draw_sparkle(d, 64, 26, 9, GOLD[0])


def special_icon(kind):
    d = Doc(128, 128)
    draw_special(d, kind)
    return d


def character_icon(idx):
    d = Doc(128, 128)
    _, light, mid, dark = BALLS[idx]
    circle(d, 64, 64, 62, fill=d.rad(64, 64, 62, [(0, mid, 0.55), (0.6, mid, 0.2), (1, mid, 0)]))
    draw_ball(d, idx, 64, 64, 44)
    rng = seeded("icon%d" % idx)
    for _ in range(3):
        a = rng.uniform(0, 2 * math.pi)
        draw_sparkle(d, 64 + 52 * math.cos(a), 64 + 52 * math.sin(a), rng.uniform(5, 9), light, 0.9)
    return d


def diamond_icon():
    d = Doc(128, 128)
    circle(d, 64, 64, 60, fill=d.rad(64, 64, 60, [(0, DIAMOND[2], 0.5), (1, DIAMOND[2], 0)]))
    draw_diamond(d, 64, 66, 50)
    draw_sparkle(d, 100, 30, 10)
    draw_sparkle(d, 26, 92, 6)
    return d


def draw_tile(d, lit, accent=GOLD[1]):
    if lit:
        rect(d, 4, 8, 152, 148, 30, fill=NIGHT[0], fop=0.6)
        rect(d, 4, 4, 152, 148, 30, fill=d.lin(0, 4, 0, 152, [(0, NIGHT[4]), (1, NIGHT[2])]))
        rect(d, 6, 6, 148, 144, 28, stroke=accent, sw=5)
    else:
        rect(d, 4, 4, 152, 148, 30, fill=d.lin(0, 4, 0, 152, [(0, NIGHT[2]), (1, NIGHT[1])]))
        rect(d, 6, 6, 148, 144, 28, stroke=NIGHT[5], sw=3, sop=0.8)


def character_tile(idx, owned):
    d = Doc(160, 160)
    _, light, mid, dark = BALLS[idx]
    draw_tile(d, owned)
    if owned:
        circle(d, 80, 78, 60, fill=d.rad(80, 78, 60, [(0, mid, 0.5), (1, mid, 0)]))
        draw_ball(d, idx, 80, 78, 46)
        draw_sparkle(d, 124, 34, 9, light)
    else:
        with d.g(opacity=0.42):
            draw_ball(d, idx, 80, 78, 46)
        circle(d, 80, 78, 46, fill=NIGHT[1], fop=0.35)
    return d


def item_tile(idx):
    d = Doc(160, 160)
    draw_tile(d, True, ITEMS[idx][1][1])
    with d.g(transform="translate(20 18) scale(0.94)"):
        draw_round_badge(d, 64, 62, 58, ITEMS[idx][1])
        draw_item_glyph(d, idx)
    return d


def special_tile(kind, owned):
    d = Doc(160, 160)
    draw_tile(d, owned)
    with d.g(transform="translate(20 18) scale(0.94)", opacity=1 if owned else 0.45):
        draw_special(d, kind)
    return d


# ---------------------------------------------------------------------------------------------------------
# Backgrounds (1080x1920)
# ---------------------------------------------------------------------------------------------------------
def draw_stars(d, name, n, x0, y0, w, h, colour="#ffffff", big=0.08):
    rng = seeded(name)
    for i in range(n):
        x, y = rng.uniform(x0, x0 + w), rng.uniform(y0, y0 + h)
        r = rng.choice([1.2, 1.6, 2.0, 2.6]) if rng.random() > 0.1 else 3.2
        op = rng.uniform(0.25, 0.85)
        if rng.random() < big:
            draw_sparkle(d, x, y, r * 4, colour, op)
        else:
            circle(d, x, y, r, fill=colour, fop=op)


def night_ground(d, top, mid, bottom, glow=None, glow_y=1920, glow_r=1100, glow_op=0.45):
    rect(d, 0, 0, 1080, 1920, 0, fill=d.lin(0, 0, 0, 1920, [(0, top), (0.55, mid), (1, bottom)]))
    if glow:
        ellipse(d, 540, glow_y, glow_r, glow_r * 0.62, fill=d.rad(540, glow_y, glow_r, [(0, glow, glow_op), (1, glow, 0)], sy=0.62))


def draw_harbour(d, tint, light_colour):
    """Night harbour silhouette at the bottom of the menu backgrounds: hills, quay and the lighthouse."""
    sil = darken(tint, 0.55)
    path(d, P("M", 0, 1560, "C", 160, 1500, 300, 1530, 420, 1490, "C", 560, 1440, 700, 1500, 820, 1470, "C", 930, 1445,
              1010, 1480, 1080, 1460, "V", 1920, "H", 0, "Z"), fill=mix(sil, NIGHT[2], 0.4))
    # water
    rect(d, 0, 1640, 1080, 280, 0, fill=d.lin(0, 1640, 0, 1920, [(0, mix(sil, NIGHT[3], 0.5)), (1, NIGHT[0])]))
    for k in range(7):
        y = 1675 + k * 34
        line(d, 120 + (k * 97) % 300, y, 420 + (k * 131) % 400, y, stroke=light_colour, sw=3, sop=0.10 + 0.02 * k,
             cap="round")
    # quay
    rect(d, 0, 1610, 640, 34, 0, fill=sil)
    for x in range(30, 640, 70):
        rect(d, x, 1594, 12, 20, 3, fill=sil)
    # lighthouse on the right
    path(d, P("M", 846, 1470, "L", 862, 1250, "H", 906, "L", 922, 1470, "Z"), fill=d.lin(846, 0, 922, 0, [(0, "#c9cfe6"), (1, "#6f7899")]))
    for y in (1300, 1370, 1440):
        path(d, P("M", 855, y, "H", 913, "L", 915, y + 22, "H", 853, "Z"), fill=DANGER[3], fop=0.85)
    rect(d, 852, 1222, 64, 30, 6, fill="#2b3152")
    rect(d, 860, 1196, 48, 28, 4, fill=GOLD[1])
    path(d, P("M", 852, 1196, "L", 884, 1168, "L", 916, 1196, "Z"), fill="#2b3152")
    # beam
    path(d, P("M", 884, 1210, "L", 0, 1050, "V", 1290, "Z"), fill=d.lin(884, 0, 0, 0, [(0, GOLD[1], 0.35), (1, GOLD[1], 0)]))
    circle(d, 884, 1210, 60, fill=d.rad(884, 1210, 60, [(0, GOLD[0], 0.9), (1, GOLD[1], 0)]))
    # reflection
    rect(d, 870, 1650, 28, 200, 14, fill=d.lin(0, 1650, 0, 1850, [(0, GOLD[1], 0.35), (1, GOLD[1], 0)]))


def bg_main(variant):
    d = Doc(1080, 1920)
    looks = [
        (NIGHT[0], NIGHT[2], NIGHT[3], "#2fd6c4", "aurora"),
        ("#070518", "#1b1242", "#2a1d5e", "#b07cff", "nebula"),
        (NIGHT[0], "#1a1d4d", "#4a2d5a", "#ff9a4a", "dawn"),
    ]
    top, mid, bottom, accent, kind = looks[variant]
    night_ground(d, top, mid, bottom)
    if kind == "aurora":
        for k, (y, op) in enumerate(((380, 0.22), (470, 0.16), (560, 0.1))):
            path(d, P("M", -40, y + 120, "C", 260, y - 60, 520, y + 200, 760, y + 20, "C", 900, y - 80, 1020, y + 40, 1120, y),
                 stroke=accent, sw=90 - 20 * k, sop=op, cap="round")
    elif kind == "nebula":
        for (x, y, r, c) in ((300, 520, 420, accent), (780, 800, 360, "#ff7aa8"), (520, 300, 260, "#5f8ff7")):
            ellipse(d, x, y, r, r * 0.6, fill=d.rad(x, y, r, [(0, c, 0.22), (1, c, 0)], sy=0.6))
    else:
        ellipse(d, 540, 1500, 1000, 520, fill=d.rad(540, 1500, 1000, [(0, accent, 0.35), (1, accent, 0)], sy=0.52))
    draw_stars(d, "main%d" % variant, 120, 0, 0, 1080, 1450)
    draw_harbour(d, mid, accent)
    return d


def bg_play(kind):
    d = Doc(1080, 1920)
    if kind == "normal":
        night_ground(d, NIGHT[0], NIGHT[1], NIGHT[3], "#3a6fe0", 1920, 1000, 0.35)
        draw_stars(d, "play", 70, 0, 0, 1080, 1920, "#c9d6ff", 0.05)
    elif kind == "warning":
        night_ground(d, "#0d0410", "#220714", "#4a0c1e", DANGER[2], 1920, 1100, 0.55)
        draw_stars(d, "play", 70, 0, 0, 1080, 1920, "#ffc2c8", 0.05)
        rect(d, 0, 0, 1080, 1920, 0, fill=d.lin(0, 0, 1080, 0, [(0, DANGER[2], 0.25), (0.2, DANGER[2], 0),
                                                                (0.8, DANGER[2], 0), (1, DANGER[2], 0.25)]))
    else:  # boss
        night_ground(d, "#0a0418", "#1c0b38", "#2c0f4a", "#d35cf0", 0, 1100, 0.4)
        draw_stars(d, "playboss", 70, 0, 0, 1080, 1920, "#f0d0ff", 0.05)
        for k in range(6):
            a = -60 + k * 24
            x2, y2 = 540 + 1600 * math.sin(math.radians(a)), 1600 * math.cos(math.radians(a))
            path(d, P("M", 540, -40, "L", x2 - 90, y2, "L", x2 + 90, y2, "Z"),
                 fill=d.lin(540, 0, 540, 1600, [(0, "#d35cf0", 0.12), (1, "#d35cf0", 0)]))
    # vignette
    rect(d, 0, 0, 1080, 1920, 0, fill=d.rad(540, 960, 1150, [(0.55, "#000000", 0), (1, "#000000", 0.55)], sy=1.6))
    return d


def bg_gameover():
    d = Doc(1080, 1920)
    rect(d, 0, 0, 1080, 1920, 0, fill=d.rad(540, 960, 1150, [(0, "#12030a", 0.45), (0.7, "#2a0610", 0.7), (1, "#3a0812", 0.9)],
                                          sy=1.6))
    for k in range(5):
        y = 380 + k * 300
        line(d, 0, y, 1080, y + 120, stroke=DANGER[3], sw=2, sop=0.18)
    return d


def draw_water(d, x, y, w, h, name):
    rect(d, x, y, w, h, 0, fill=d.lin(0, y, 0, y + h, [(0, "#0c5a74"), (0.5, "#0a4a68"), (1, "#06304e")]))
    rng = seeded(name)
    for _ in range(26):
        rx = rng.uniform(60, 190)
        cx, cy = rng.uniform(x + rx, x + w - rx), rng.uniform(y + rx * 0.6, y + h - rx * 0.6)
        ellipse(d, cx, cy, rx, rx * rng.uniform(0.3, 0.6), transform="rotate(%s %s %s)" % (f(rng.uniform(-30, 30)), f(cx), f(cy)),
                fill="#7fe3ff", fop=rng.uniform(0.04, 0.09))
    for _ in range(12):
        cx, cy = rng.uniform(x + 70, x + w - 70), rng.uniform(y + 70, y + h - 70)
        for k in range(3):
            circle(d, cx, cy, 18 + k * 22, stroke="#bff4ff", sw=3, sop=0.12 - 0.035 * k)


def draw_lily(d, cx, cy, r, rot):
    path(d, P("M", cx, cy, "L", cx + r, cy - r * 0.18, "A", r, r, 0, 1, 0, cx + r, cy + r * 0.18, "Z"),
         transform="rotate(%s %s %s)" % (f(rot), f(cx), f(cy)), fill=d.rad(cx, cy, r, [(0, "#6fd64a"), (1, "#2a7d1c")]),
         stroke="#1a4d12", sw=3)
    for k in range(5):
        a = math.radians(rot + 40 + k * 60)
        line(d, cx, cy, cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a), stroke="#a9f08a", sw=2, sop=0.5)


def bg_fishingport():
    d = Doc(1080, 1920)
    draw_water(d, 0, 0, 1080, 1920, "pond")
    # stone rim top and bottom
    for y0, ys in ((0, 1), (1920, -1)):
        rng = seeded("rim%d" % y0)
        x = -40
        while x < 1120:
            r = rng.uniform(50, 90)
            ellipse(d, x, y0 + ys * rng.uniform(10, 40), r, r * 0.7, fill=mix("#59607a", "#8b8fa6", rng.random()),
                    stroke="#2b3048", sw=4)
            x += r * 1.5
    for (x, y, r, a) in ((90, 260, 70, 20), (990, 520, 80, 200), (140, 1500, 90, 300), (960, 1680, 60, 120),
                         (60, 980, 55, 80)):
        draw_lily(d, x, y, r, a)
    circle(d, 180, 1440, 16, fill="#ffd6e6")
    circle(d, 180, 1440, 8, fill="#ffc23a")
    return d


def bg_loading():
    d = Doc(1080, 1920)
    night_ground(d, NIGHT[0], NIGHT[2], NIGHT[1], "#3a6fe0", 960, 700, 0.35)
    draw_stars(d, "loading", 80, 0, 0, 1080, 1920)
    return d


def bg_bossselect():
    d = Doc(1080, 1920)
    night_ground(d, "#0a0418", "#160a30", "#0c0620", "#d35cf0", 700, 900, 0.3)
    for j in range(-1, 18):
        for i in range(-1, 9):
            cx = i * 140 + (70 if j % 2 else 0)
            cy = j * 121
            pts = [(cx + 66 * math.cos(math.radians(30 + 60 * k)), cy + 66 * math.sin(math.radians(30 + 60 * k))) for k in range(6)]
            poly(d, pts, stroke="#b07cff", sw=2, sop=0.08)
    draw_stars(d, "bossselect", 50, 0, 0, 1080, 1920, "#f0d0ff")
    return d


# ---------------------------------------------------------------------------------------------------------
# Play field pieces
# ---------------------------------------------------------------------------------------------------------
def field(variant):
    d = Doc(690, 1130)
    rect(d, 0, 0, 690, 1130, 0, fill=d.lin(0, 0, 0, 1130, [(0, NIGHT[1], 0.7), (1, NIGHT[2], 0.7)]))
    if variant == 0:
        for j in range(0, 1130, 46):
            for i in range(0, 690, 46):
                circle(d, i + 23, j + 23, 1.6, fill=NIGHT[6], fop=0.35)
    elif variant == 1:
        for k in range(-30, 40):
            x = k * 40
            line(d, x, 0, x + 1130 * 0.5, 1130, stroke=NIGHT[5], sw=2, sop=0.18)
    else:
        rng = seeded("field2")
        pts = [(rng.uniform(40, 650), rng.uniform(40, 1090)) for _ in range(26)]
        for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
            if math.hypot(x2 - x1, y2 - y1) < 380:
                line(d, x1, y1, x2, y2, stroke=NIGHT[6], sw=1.5, sop=0.25)
        for x, y in pts:
            circle(d, x, y, 3, fill=NIGHT[7], fop=0.5)
    return d


def wall(vertical, lit):
    w, h = (30, 965) if vertical else (690, 30)
    d = Doc(w, h)
    core = "#e9fbff" if lit else "#5fd6f0"
    glow = "#7fe9ff" if lit else "#2f8fc8"
    if vertical:
        rect(d, 0, 0, 30, 965, 10, fill=d.lin(0, 0, 30, 0, [(0, NIGHT[4]), (0.5, NIGHT[6]), (1, NIGHT[4])]))
        rect(d, 9, 6, 12, 953, 6, fill=d.lin(9, 0, 21, 0, [(0, glow, 0.2), (0.5, glow, 0.9 if lit else 0.55), (1, glow, 0.2)]))
        rect(d, 13.5, 8, 3, 949, 1.5, fill=core, fop=1 if lit else 0.8)
        rect(d, 1, 1, 28, 963, 9, stroke=INK, sw=2, sop=0.5)
    else:
        rect(d, 0, 0, 690, 30, 10, fill=d.lin(0, 0, 0, 30, [(0, NIGHT[4]), (0.5, NIGHT[6]), (1, NIGHT[4])]))
        rect(d, 6, 9, 678, 12, 6, fill=d.lin(0, 9, 0, 21, [(0, glow, 0.2), (0.5, glow, 0.9 if lit else 0.55), (1, glow, 0.2)]))
        rect(d, 8, 13.5, 674, 3, 1.5, fill=core, fop=1 if lit else 0.8)
        rect(d, 1, 1, 688, 28, 9, stroke=INK, sw=2, sop=0.5)
    return d


def bottom_line(warning):
    d = Doc(690, 40)
    c = DANGER[1] if warning else "#5fd6f0"
    rect(d, 0, 0, 690, 40, 0, fill=d.lin(0, 0, 0, 40, [(0, c, 0), (0.5, c, 0.45), (1, c, 0)]))
    rect(d, 10, 18, 670, 4, 2, fill=lighten(c, 0.5))
    return d


def danger_zone():
    d = Doc(630, 80)
    rect(d, 0, 0, 630, 80, 0, fill=d.lin(0, 0, 0, 80, [(0, DANGER[2], 0), (0.5, DANGER[2], 0.16), (1, DANGER[2], 0.3)]))
    for k in range(19):
        x = 8 + k * 32
        poly(d, [(x, 80), (x + 16, 80), (x + 16 + 40, 0), (x + 40, 0)], fill=DANGER[2], fop=0.12)
    rect(d, 0, 76, 630, 4, 0, fill=DANGER[1], fop=0.7)
    return d


def launch_pad():
    d = Doc(160, 48)
    ellipse(d, 80, 24, 78, 22, fill=d.rad(80, 24, 78, [(0, GOLD[1], 0.55), (1, GOLD[1], 0)], sy=0.29))
    ellipse(d, 80, 24, 30, 7, fill=GOLD[0], fop=0.6)
    return d


def aim_line(guide):
    d = Doc(128, 24)
    c = GOLD[1] if guide else "#9fe9ff"
    rect(d, 0, 0, 128, 24, 0, fill=d.lin(0, 0, 0, 24, [(0, c, 0), (0.5, c, 0.55), (1, c, 0)]))
    rect(d, 0, 10.5, 128, 3, 0, fill="#ffffff", fop=0.95)
    return d


def itemb_bar():
    d = Doc(690, 48)
    ramp = ITEMS[1][1]
    rect(d, 0, 0, 690, 48, 24, fill=d.lin(0, 0, 0, 48, [(0, ramp[1], 0), (0.5, ramp[1], 0.6), (1, ramp[1], 0)]))
    rect(d, 6, 16, 678, 16, 8, fill=d.lin(0, 16, 0, 32, [(0, ramp[0]), (1, ramp[2])]))
    rect(d, 12, 19, 666, 4, 2, fill="#ffffff", fop=0.8)
    for x in range(45, 690, 90):
        poly(d, [(x - 14, 12), (x, 2), (x + 14, 12)], stroke=ramp[0], sw=4, cap="round", join="round", sop=0.8)
    return d


def itemc_sweeper():
    d = Doc(360, 360)
    ramp = ITEMS[2][1]
    circle(d, 180, 180, 176, fill=d.rad(180, 180, 176, [(0.5, ramp[2], 0), (0.9, ramp[2], 0.22), (1, ramp[2], 0)]))
    circle(d, 180, 180, 160, stroke=ramp[1], sw=4, sop=0.5)
    for k in range(3):
        path(d, P("M", 180, 180, "C", 200, 120, 280, 60, 340, 120, "C", 280, 110, 220, 150, 204, 200, "Z"),
             transform="rotate(%d 180 180)" % (k * 120), fill=d.lin(180, 60, 340, 200, [(0, ramp[0], 0.9), (1, ramp[2], 0.5)]))
    circle(d, 180, 180, 26, fill=ramp[0])
    circle(d, 180, 180, 12, fill=ramp[2])
    return d


def itemd_needle():
    d = Doc(120, 360)
    ramp = ITEMS[3][1]
    path(d, P("M", 60, 20, "L", 82, 70, "H", 68, "V", 330, "H", 52, "V", 70, "H", 38, "Z"),
         fill=d.lin(0, 20, 0, 330, [(0, ramp[0]), (0.4, ramp[1], 0.9), (1, ramp[2], 0.2)]), stroke=ramp[0], sw=2, sop=0.6)
    circle(d, 60, 330, 22, fill=ramp[2], stroke=ramp[0], sw=4)
    circle(d, 60, 330, 8, fill=ramp[0])
    return d


def item_slot():
    d = Doc(180, 180)
    rect(d, 4, 8, 172, 168, 40, fill=NIGHT[0], fop=0.6)
    rect(d, 4, 4, 172, 168, 40, fill=d.lin(0, 4, 0, 172, [(0, NIGHT[4]), (1, NIGHT[2])]))
    rect(d, 12, 12, 156, 152, 33, fill=NIGHT[1], fop=0.7)
    rect(d, 6, 6, 168, 164, 38, stroke=NIGHT[6], sw=3)
    return d


def item_slot_cool():
    d = Doc(180, 180)
    rect(d, 6, 6, 168, 164, 38, fill=INK, fop=0.7)
    return d


def slot_badge(kind):
    d = Doc(64, 64)
    if kind == "NextTurn":
        circle(d, 32, 33, 28, fill=d.lin(0, 4, 0, 60, [(0, GREEN[1]), (1, GREEN[3])]), stroke=GREEN[4], sw=3)
        with d.g(transform="translate(8 9) scale(0.5)"):
            glyph(d, "Check", WHITE)
    else:
        circle(d, 32, 33, 28, fill=d.lin(0, 4, 0, 60, [(0, GREY[1]), (1, GREY[3])]), stroke=GREY[4], sw=3)
        with d.g(transform="translate(10 10) scale(0.46)"):
            glyph(d, "Lock", WHITE)
    return d


# ---------------------------------------------------------------------------------------------------------
# HUD
# ---------------------------------------------------------------------------------------------------------
def top_bar():
    d = Doc(1080, 240)
    rect(d, 0, 0, 1080, 240, 0, fill=d.lin(0, 0, 0, 240, [(0, NIGHT[0], 0.95), (0.8, NIGHT[1], 0.85), (1, NIGHT[1], 0)]))
    rect(d, 40, 196, 1000, 3, 1.5, fill=d.lin(40, 0, 1040, 0, [(0, "#5fd6f0", 0), (0.5, "#5fd6f0", 0.7), (1, "#5fd6f0", 0)]))
    return d


def hud_plate():
    d = Doc(120, 64)
    rect(d, 0, 0, 120, 64, 32, fill=NIGHT[0], fop=0.75)
    rect(d, 1.5, 1.5, 117, 61, 30.5, stroke=NIGHT[6], sw=3, sop=0.7)
    return d


def hud_shade():
    d = Doc(1080, 1920)
    rect(d, 0, 0, 1080, 1920, 0, fill=INK, fop=0.5)
    return d


def draw_ribbon(d, x, y, w, h, ramp):
    """A banner ribbon with folded ends."""
    e = h * 0.45
    for sx in (1, -1):
        cx = x if sx == 1 else x + w
        poly(d, [(cx - sx * e * 0.2, y + h * 0.25), (cx + sx * e * 1.3, y + h * 0.25), (cx + sx * e * 1.3, y + h * 1.1),
                 (cx - sx * e * 0.2, y + h * 1.1), (cx + sx * e * 0.45, y + h * 0.68)], fill=ramp[3])
    rect(d, x + e, y, w - 2 * e, h, h * 0.2, fill=d.lin(0, y, 0, y + h, [(0, ramp[1]), (1, ramp[3])]))
    rect(d, x + e + 10, y + 6, w - 2 * e - 20, h * 0.36, h * 0.15, fill=d.lin(0, y + 6, 0, y + 6 + h * 0.36,
                                                                          [(0, "#ffffff", 0.45), (1, "#ffffff", 0)]))
    rect(d, x + e + 2, y + 2, w - 2 * e - 4, h - 4, h * 0.18, stroke=ramp[0], sw=3, sop=0.55)


def draw_crown(d, cx, cy, s, ramp=GOLD):
    pts = [(cx - s, cy + s * 0.5), (cx - s, cy - s * 0.45), (cx - s * 0.5, cy), (cx, cy - s * 0.75), (cx + s * 0.5, cy),
           (cx + s, cy - s * 0.45), (cx + s, cy + s * 0.5)]
    poly(d, pts, fill=d.lin(0, cy - s, 0, cy + s * 0.5, [(0, ramp[0]), (1, ramp[2])]), stroke=ramp[4], sw=s * 0.08,
         join="round")
    for x, y in ((cx - s, cy - s * 0.45), (cx, cy - s * 0.75), (cx + s, cy - s * 0.45)):
        circle(d, x, y, s * 0.14, fill=DANGER[1], stroke=ramp[4], sw=s * 0.04)
    rect(d, cx - s, cy + s * 0.3, 2 * s, s * 0.25, s * 0.05, fill=ramp[3])


def new_record():
    d = Doc(900, 180)
    draw_ribbon(d, 20, 40, 860, 110, GOLD)
    circle(d, 450, 44, 52, fill=d.rad(450, 44, 52, [(0, "#ffffff", 0.7), (1, GOLD[1], 0)]))
    draw_crown(d, 450, 40, 40)
    for x, y, r in ((130, 30, 14), (780, 24, 18), (700, 160, 10), (200, 162, 9)):
        draw_sparkle(d, x, y, r, GOLD[0])
    return d


def shot_clear(n):
    d = Doc(900, 200)
    ramp = [["#e6dcff", "#a27cf5", "#6a45d6", "#3c2190", "#1b0f42"], GOLD, BUTTON_RAMPS["Red"]][n - 1]
    draw_ribbon(d, 20, 60, 860, 110, ramp)
    xs = {1: [450], 2: [405, 495], 3: [370, 450, 530]}[n]
    for i, x in enumerate(xs):
        y = 52 - (14 if (n == 3 and i == 1) else 0)
        circle(d, x, y, 46, fill=d.rad(x, y, 46, [(0, "#ffffff", 0.5), (1, "#ffffff", 0)]))
        draw_star(d, x, y, 36)
    return d


def shot_switch(kind, on):
    d = Doc(140, 140)
    ramp = BUTTON_RAMPS["Blue" if on else "Grey"]
    circle(d, 70, 74, 64, fill=ramp[4])
    circle(d, 70, 68, 62, fill=d.lin(0, 6, 0, 130, [(0, ramp[1]), (1, ramp[3])]))
    ellipse(d, 70, 36, 40, 20, fill=d.lin(0, 16, 0, 56, [(0, "#ffffff", 0.4), (1, "#ffffff", 0)]))
    angles = (-30, 0, 30) if kind == "Multi" else (-22, 22)
    for a in angles:
        x2, y2 = rot_pt(70, 30, 70, 104, a)
        line(d, 70, 100, x2, y2 + 14, stroke=WHITE, sw=5, cap="round", sop=0.55 if on else 0.35)
        with d.g(opacity=1 if on else 0.55):
            draw_ball(d, 0, x2, y2 + 4, 13)
    circle(d, 70, 104, 10, fill=WHITE, fop=0.9 if on else 0.5)
    if not on:
        line(d, 30, 30, 110, 110, stroke=DANGER[2], sw=10, cap="round")
    return d


def fishbox_handle():
    d = Doc(96, 200)
    path(d, P("M", 96, 0, "H", 36, "A", 36, 36, 0, 0, 0, 0, 36, "V", 164, "A", 36, 36, 0, 0, 0, 36, 200, "H", 96, "Z"),
         fill=d.lin(0, 0, 96, 0, [(0, NIGHT[5]), (1, NIGHT[3])]))
    path(d, P("M", 96, 4, "H", 37, "A", 33, 33, 0, 0, 0, 4, 37, "V", 163, "A", 33, 33, 0, 0, 0, 37, 196, "H", 96),
         stroke=NIGHT[7], sw=2, sop=0.5)
    for y in (70, 100, 130):
        rect(d, 24, y - 3, 12, 6, 3, fill=NIGHT[7], fop=0.6)
    return d


def fish_offer():
    d = Doc(640, 260)
    rect(d, 0, 0, 640, 260, 40, fill=d.lin(0, 0, 0, 260, [(0, GOLD[1]), (1, GOLD[3])]))
    rect(d, 8, 8, 624, 244, 34, fill=d.lin(0, 8, 0, 252, [(0, NIGHT[3]), (1, NIGHT[2])]))
    for i in range(3):
        cx = 120 + i * 200
        rect(d, cx - 80, 30, 160, 140, 28, fill=NIGHT[1], fop=0.8, stroke=NIGHT[5], sw=2)
        s = [0.5, 0.65, 0.8][i]
        with d.g(transform=place(cx, 100, s, 128, 192, 90)):
            draw_fish(d, i, 1)
    return d


def tip_banner():
    d = Doc(240, 100)
    rect(d, 0, 6, 240, 94, 47, fill=NIGHT[0], fop=0.55)
    rect(d, 0, 0, 240, 94, 47, fill=d.lin(0, 0, 0, 94, [(0, NIGHT[5]), (1, NIGHT[3])]))
    rect(d, 3, 3, 234, 88, 44, stroke="#5fd6f0", sw=3, sop=0.6)
    return d


# ---------------------------------------------------------------------------------------------------------
# Hints
# ---------------------------------------------------------------------------------------------------------
def hint_start():
    d = Doc(480, 480)
    circle(d, 240, 240, 236, fill=d.rad(240, 240, 236, [(0, GOLD[1], 0.45), (0.7, GOLD[1], 0.12), (1, GOLD[1], 0)]))
    for k in range(12):
        a = k * 30
        path(d, P("M", 240, 240, "L", 232, 40, "L", 248, 40, "Z"), transform="rotate(%d 240 240)" % a, fill=GOLD[0], fop=0.22)
    circle(d, 240, 240, 150, stroke=GOLD[1], sw=12)
    circle(d, 240, 240, 128, stroke=GOLD[0], sw=3, sop=0.7)
    poly(d, [(205, 170), (318, 240), (205, 310)], fill=d.lin(0, 170, 0, 310, [(0, GOLD[0]), (1, GOLD[2])]), stroke=GOLD[4],
         sw=8, join="round")
    draw_sparkle(d, 380, 110, 26, "#ffffff")
    draw_sparkle(d, 110, 370, 18, "#ffffff", 0.8)
    return d


def hint_finger():
    d = Doc(140, 180)
    body = P("M", 40, 20, "C", 40, 8, 58, 8, 58, 20, "V", 78, "C", 62, 70, 76, 70, 78, 82, "C", 82, 74, 96, 74, 98, 88,
             "C", 102, 80, 118, 82, 118, 98, "V", 130, "C", 118, 158, 100, 174, 74, 174, "C", 50, 174, 36, 162, 28, 146,
             "L", 10, 112, "C", 4, 100, 18, 92, 28, 100, "L", 40, 112, "Z")
    path(d, body, transform="translate(0 4)", fill=INK, fop=0.35)
    path(d, body, fill=d.lin(0, 10, 0, 174, [(0, "#ffffff"), (1, "#d7ddef")]), stroke="#3a4468", sw=4, join="round")
    for x, y in ((58, 100), (78, 104), (98, 108)):
        line(d, x, y, x, y + 16, stroke="#9aa3c2", sw=3, cap="round")
    circle(d, 49, 14, 22, stroke="#ffffff", sw=4, sop=0.6)
    return d


def hint_touchbar():
    d = Doc(480, 40)
    rect(d, 30, 8, 420, 24, 12, fill=d.lin(30, 0, 450, 0, [(0, "#5fd6f0", 0.2), (0.5, "#5fd6f0", 0.9), (1, "#5fd6f0", 0.2)]))
    rect(d, 40, 13, 400, 6, 3, fill="#ffffff", fop=0.6)
    poly(d, [(0, 20), (24, 4), (24, 36)], fill="#9fe9ff")
    poly(d, [(480, 20), (456, 4), (456, 36)], fill="#9fe9ff")
    return d


def hint_touchmark():
    d = Doc(64, 80)
    path(d, P("M", 32, 78, "L", 6, 36, "A", 28, 28, 0, 1, 1, 58, 36, "Z"), fill=d.lin(0, 4, 0, 78, [(0, GOLD[0]), (1, GOLD[2])]),
         stroke=GOLD[4], sw=3, join="round")
    circle(d, 32, 30, 11, fill=NIGHT[2])
    return d


def hint_pulse():
    d = Doc(128, 128)
    circle(d, 64, 64, 60, fill=d.rad(64, 64, 62, [(0.6, "#9fe9ff", 0), (0.85, "#9fe9ff", 0.5), (1, "#9fe9ff", 0)]))
    circle(d, 64, 64, 54, stroke="#ffffff", sw=4, sop=0.9)
    return d


# ---------------------------------------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------------------------------------
def hit_flash(idx):
    d = Doc(64, 64)
    _, light, mid, dark = BALLS[idx]
    circle(d, 32, 32, 30, fill=d.rad(32, 32, 30, [(0, "#ffffff", 0.9), (0.35, light, 0.6), (1, mid, 0)]))
    circle(d, 32, 32, 20, stroke=light, sw=3, sop=0.9)
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        line(d, 32 + 23 * math.cos(a), 32 + 23 * math.sin(a), 32 + 30 * math.cos(a), 32 + 30 * math.sin(a),
             stroke="#ffffff", sw=3, cap="round")
    return d


def particle(kind):
    d = Doc(32, 32)
    if kind == "Dot":
        circle(d, 16, 16, 15, fill=d.rad(16, 16, 15, [(0, "#ffffff"), (0.5, "#ffffff", 0.8), (1, "#ffffff", 0)]))
    elif kind == "Star":
        draw_sparkle(d, 16, 16, 15, "#ffffff")
        circle(d, 16, 16, 4, fill="#ffffff")
    elif kind == "Shard":
        poly(d, [(6, 4), (28, 12), (18, 28), (4, 20)], fill="#ffffff", fop=0.95)
        poly(d, [(6, 4), (28, 12), (16, 14)], fill="#ffffff", fop=0.6)
    else:  # Spark
        ellipse(d, 16, 16, 15, 4, fill=d.rad(16, 16, 15, [(0, "#ffffff"), (1, "#ffffff", 0)], sy=0.27))
    return d


PLUS_COUNTS = [5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99]


def plus_ball(count):
    d = Doc(200, 120)
    tier = 0 if count <= 10 else (1 if count <= 50 else (2 if count <= 90 else 3))
    ramp = [GREY, GOLD, BUTTON_RAMPS["Red"], ["#ffd9ff", "#d35cf0", "#8a3fd6", "#4a1c8c", "#220a45"]][tier]
    rect(d, 4, 24, 192, 80, 40, fill=NIGHT[0], fop=0.6)
    rect(d, 4, 18, 192, 80, 40, fill=d.lin(0, 18, 0, 98, [(0, ramp[1]), (1, ramp[3])]), stroke=ramp[4], sw=3)
    rect(d, 24, 24, 152, 26, 13, fill="#ffffff", fop=0.35)
    circle(d, 46, 58, 30, fill=d.rad(46, 58, 30, [(0, "#ffffff", 0.6), (1, "#ffffff", 0)]))
    draw_ball_ring(d, 46, 58, 20, ramp[0])
    circle(d, 46, 58, 11, fill=ramp[0])
    for k in range(tier + 1):
        draw_sparkle(d, 180 - k * 16, 14 + (k % 2) * 8, 9, "#ffffff")
    return d


def line_clear_burst():
    d = Doc(760, 200)
    ramp = ITEMS[1][1]
    ellipse(d, 380, 100, 376, 96, fill=d.rad(380, 100, 376, [(0, "#ffffff", 0.9), (0.25, ramp[1], 0.6), (1, ramp[2], 0)], sy=0.26))
    for k in range(-6, 7):
        x = 380 + k * 54
        line(d, x, 100 - 70 + abs(k) * 6, x, 100 + 70 - abs(k) * 6, stroke=ramp[0], sw=4, cap="round", sop=0.5)
    rect(d, 10, 92, 740, 16, 8, fill="#ffffff", fop=0.9)
    return d


def sparkle_fx():
    d = Doc(128, 128)
    for x, y, r, op in ((64, 64, 40, 1), (24, 30, 16, 0.8), (104, 36, 20, 0.9), (30, 100, 14, 0.7), (100, 100, 12, 0.8)):
        draw_sparkle(d, x, y, r, "#fffbe0", op)
    circle(d, 64, 64, 50, fill=d.rad(64, 64, 50, [(0, GOLD[0], 0.5), (1, GOLD[0], 0)]))
    return d


def draw_heart(d, cx, cy, s, c, op=1.0):
    path(d, P("M", cx, cy + s * 0.9, "C", cx - s * 1.2, cy + s * 0.1, cx - s * 1.1, cy - s * 0.9, cx, cy - s * 0.35,
              "C", cx + s * 1.1, cy - s * 0.9, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9, "Z"), fill=c, fop=op)


def feed_burst():
    d = Doc(128, 128)
    circle(d, 64, 64, 60, fill=d.rad(64, 64, 60, [(0, "#ffd6e6", 0.5), (1, "#ffd6e6", 0)]))
    draw_heart(d, 64, 64, 26, "#ff7aa8")
    draw_heart(d, 28, 34, 12, "#ffb3cc", 0.9)
    draw_heart(d, 100, 40, 10, "#ffb3cc", 0.8)
    for x, y, r in ((30, 96, 8), (98, 96, 6), (84, 18, 5)):
        circle(d, x, y, r, stroke="#dffaff", sw=2.5)
    return d


def touch_ripple():
    d = Doc(64, 64)
    circle(d, 32, 32, 28, stroke="#dffaff", sw=4, sop=0.9)
    circle(d, 32, 32, 18, stroke="#dffaff", sw=2.5, sop=0.6)
    return d


# ---------------------------------------------------------------------------------------------------------
# Popups
# ---------------------------------------------------------------------------------------------------------
def loading_ball():
    d = Doc(72, 72)
    ellipse(d, 36, 64, 20, 5, fill=INK, fop=0.35)
    draw_ball(d, 0, 36, 32, 28)
    return d


def random_box_rays():
    d = Doc(720, 720)
    circle(d, 360, 360, 356, fill=d.rad(360, 360, 356, [(0, GOLD[0], 0.7), (0.4, GOLD[1], 0.25), (1, GOLD[1], 0)]))
    for k in range(16):
        path(d, P("M", 360, 360, "L", 330, 0, "L", 390, 0, "Z"), transform="rotate(%s 360 360)" % f(k * 22.5),
             fill=d.lin(360, 360, 360, 0, [(0, GOLD[0], 0.45), (1, GOLD[0], 0)]))
    for x, y, r in ((120, 150, 22), (600, 130, 16), (610, 560, 26), (140, 590, 14)):
        draw_sparkle(d, x, y, r, "#ffffff")
    return d


def sponsor():
    d = Doc(800, 450)
    rect(d, 0, 0, 800, 450, 40, fill=d.lin(0, 0, 0, 450, [(0, NIGHT[4]), (1, NIGHT[2])]))
    rect(d, 170, 70, 460, 290, 34, fill=NIGHT[0], stroke=NIGHT[6], sw=8)
    rect(d, 190, 90, 420, 250, 22, fill=d.lin(0, 90, 0, 340, [(0, "#1a2a6a"), (1, "#0d1433")]))
    poly(d, [(360, 160), (460, 215), (360, 270)], fill=GOLD[1], stroke=GOLD[3], sw=6, join="round")
    rect(d, 330, 360, 140, 24, 8, fill=NIGHT[6])
    rect(d, 280, 384, 240, 20, 10, fill=NIGHT[6])
    for x, y, r in ((110, 100, 24), (700, 120, 18), (690, 340, 28), (100, 350, 16)):
        draw_sparkle(d, x, y, r, GOLD[0], 0.9)
    return d


def diamond_pile():
    d = Doc(320, 220)
    ellipse(d, 160, 190, 150, 28, fill=INK, fop=0.35)
    for x, y, s in ((70, 160, 34), (250, 160, 34), (115, 150, 40), (205, 150, 40), (160, 150, 46), (120, 100, 34),
                    (200, 100, 34), (160, 70, 40)):
        draw_diamond(d, x, y, s)
    draw_sparkle(d, 260, 50, 16)
    draw_sparkle(d, 50, 80, 10)
    return d


def embed(d, other, prefix):
    """Copies another picture's elements into d (inside the current group), renaming its gradients."""
    for g in other.defs:
        d.defs.append(g.replace('id="g', 'id="%s_' % prefix))
    for e in other.body:
        d.body.append(e.replace("url(#g", "url(#%s_" % prefix))


def place(cx, cy, s, w, h, rot=0):
    """Transform that puts a w x h drawing centred at (cx, cy), scaled by s and turned by rot degrees."""
    tr = "translate(%s %s)" % (f(cx), f(cy))
    if rot:
        tr += " rotate(%s)" % f(rot)
    return tr + " scale(%s) translate(%s %s)" % (f(s), f(-w / 2), f(-h / 2))


# ---------------------------------------------------------------------------------------------------------
# Fishing port: fish (128x192, seen from above, head at the bottom: the creature's local -y leads)
# ---------------------------------------------------------------------------------------------------------
FISH_LOOKS = [
    # body, shade, fin, pattern colour, pattern kind
    dict(body="#f7f2ea", shade="#c9c2b8", fin="#ffffff", spot="#e8491e", kind="koi"),
    dict(body="#3c7ff0", shade="#1d47a8", fin="#ffd23a", spot="#0e1f5c", kind="tang"),
    dict(body="#ffd65a", shade="#e0921a", fin="#ff9a3a", spot="#fff4c8", kind="gold"),
    dict(body="#ff7a2a", shade="#c2450c", fin="#ff9a5a", spot="#ffffff", kind="clown"),
]
FISH_TAIL_ANGLES = [-13, 0, 13]


def draw_fish(d, look, frame, dead=False):
    lk = dict(FISH_LOOKS[look])
    if dead:
        for k in ("body", "shade", "fin", "spot"):
            lk[k] = frozen(lk[k])
    ang = 0 if dead else FISH_TAIL_ANGLES[frame]
    outline = darken(lk["shade"], 0.45)
    # shadow-less: the template draws a shadow with the same frame
    with d.g(transform="rotate(%s 64 64)" % f(ang)):
        tail = P("M", 64, 66, "C", 70, 50, 86, 30, 96, 6, "C", 80, 14, 70, 22, 64, 32, "C", 58, 22, 48, 14, 32, 6,
                 "C", 42, 30, 58, 50, 64, 66, "Z")
        path(d, tail, fill=d.lin(0, 6, 0, 66, [(0, lk["fin"], 0.75), (1, lk["fin"])]), stroke=outline, sw=2.5, join="round")
        for x2 in (46, 64, 82):
            line(d, 64, 58, x2, 16, stroke=outline, sw=1.2, sop=0.35)
    fin = P("M", 42, 138, "C", 22, 132, 10, 146, 14, 164, "C", 24, 156, 34, 152, 44, 150, "Z")
    finl = 0 if dead else (-ang * 0.4)
    path(d, fin, transform="rotate(%s 42 144)" % f(finl), fill=lk["fin"], fop=0.9, stroke=outline, sw=2, join="round")
    path(d, fin, transform="translate(128 0) scale(-1 1) rotate(%s 42 144)" % f(finl), fill=lk["fin"], fop=0.9,
         stroke=outline, sw=2, join="round")
    body = P("M", 64, 182, "C", 90, 180, 98, 142, 94, 110, "C", 90, 82, 78, 64, 64, 56, "C", 50, 64, 38, 82, 34, 110,
             "C", 30, 142, 38, 180, 64, 182, "Z")
    path(d, body, fill=d.lin(30, 0, 98, 0, [(0, lk["shade"]), (0.35, lk["body"]), (0.65, lk["body"]), (1, lk["shade"])]))
    kind = lk["kind"]
    if kind == "koi":
        path(d, P("M", 50, 150, "C", 44, 134, 56, 120, 70, 126, "C", 82, 130, 80, 150, 66, 156, "C", 58, 160, 52, 158, 50, 150, "Z"),
             fill=lk["spot"])
        path(d, P("M", 56, 104, "C", 50, 90, 60, 76, 70, 80, "C", 84, 86, 86, 104, 76, 110, "C", 68, 114, 60, 112, 56, 104, "Z"),
             fill=lk["spot"])
        ellipse(d, 44, 120, 6, 9, fill=lk["spot"])
    elif kind == "tang":
        path(d, P("M", 64, 170, "C", 50, 150, 44, 120, 52, 94, "C", 58, 110, 58, 140, 64, 170, "Z"), fill=lk["spot"])
        path(d, P("M", 64, 170, "C", 78, 150, 84, 120, 76, 94, "C", 70, 110, 70, 140, 64, 170, "Z"), fill=lk["spot"])
        path(d, P("M", 56, 72, "C", 60, 64, 68, 64, 72, 72, "C", 68, 80, 60, 80, 56, 72, "Z"), fill=lk["fin"])
    elif kind == "gold":
        ellipse(d, 64, 118, 12, 46, fill=lk["spot"], fop=0.55)
        for y in (92, 112, 132, 152):
            path(d, P("M", 46, y, "Q", 64, y + 12, 82, y), stroke=lk["shade"], sw=2, sop=0.6)
    elif kind == "clown":
        for y, h in ((138, 14), (96, 12)):
            half = 30 if y > 100 else 26
            rect(d, 64 - half, y, half * 2, h, 4, fill=lk["spot"], stroke="#1a1a1a", sw=2)
    # back ridge and outline
    ellipse(d, 64, 118, 4, 44, fill="#ffffff", fop=0.25)
    path(d, body, stroke=outline, sw=2.5)
    for sx in (1, -1):
        ex = 64 + sx * 17
        if dead:
            line(d, ex - 5, 163, ex + 5, 173, stroke="#1a2030", sw=2.5, cap="round")
            line(d, ex + 5, 163, ex - 5, 173, stroke="#1a2030", sw=2.5, cap="round")
        else:
            circle(d, ex, 168, 6, fill="#ffffff", stroke=outline, sw=1.5)
            circle(d, ex + sx * 1.2, 169, 3.2, fill="#111420")
            circle(d, ex - sx * 0.8, 166.5, 1.2, fill="#ffffff")


def fish(look, frame, dead=False):
    d = Doc(128, 192)
    draw_fish(d, look, frame, dead)
    return d


# ---------------------------------------------------------------------------------------------------------
# Fishing port: little dragons and dragons (seen from above, head at the bottom)
# ---------------------------------------------------------------------------------------------------------
DRAGON_LOOKS = [
    dict(body="#2cae57", shade="#146b33", belly="#d4f7c0", accent="#ffd65a", eye="#ffd23a"),   # 0 jade
    dict(body="#d8343a", shade="#861620", belly="#ffd9b0", accent="#ffd65a", eye="#fff0a0"),   # 1 crimson
    dict(body="#2f7fe0", shade="#17418f", belly="#d7f0ff", accent="#f4f6ff", eye="#9ff5ff"),   # 2 azure
    dict(body="#f2ac1c", shade="#a8610a", belly="#fff3c8", accent="#e8491e", eye="#ffffff"),   # 3 gold
    dict(body="#5835c0", shade="#2a1570", belly="#e2d8ff", accent="#5fd6f0", eye="#ff7aa8"),   # 4 violet
]
FROZEN_LOOK = dict(body="#9fb4c8", shade="#5f7890", belly="#e8f2f8", accent="#dbe8f2", eye="#ffffff")


def dragon_look(look):
    return FROZEN_LOOK if look == 6 else DRAGON_LOOKS[look]


def draw_dragon_head(d, look, horned):
    lk = dragon_look(look)
    frozen_look = look == 6
    outline = darken(lk["shade"], 0.4)
    if horned:
        # mane tufts behind the head
        for a in (-62, -36, -12, 12, 36, 62):
            path(d, P("M", 80, 70, "C", 72, 50, 74, 30, 80, 14, "C", 86, 30, 88, 50, 80, 70, "Z"),
                 transform="rotate(%s 80 78)" % f(a), fill=lk["accent"], fop=0.9, stroke=outline, sw=1.5)
        for sx in (1, -1):
            horn = P("M", 80 + sx * 14, 66, "C", 80 + sx * 24, 40, 80 + sx * 30, 24, 80 + sx * 44, 6,
                     "C", 80 + sx * 36, 26, 80 + sx * 30, 46, 80 + sx * 24, 70, "Z")
            path(d, horn, fill=d.lin(0, 6, 0, 70, [(0, "#fff8e0"), (1, "#d9b98a")]) if not frozen_look else "#eef6fb",
                 stroke=outline, sw=2, join="round")
            path(d, P("M", 80 + sx * 30, 34, "L", 80 + sx * 44, 30), stroke=outline, sw=3, cap="round")
    else:
        for sx in (1, -1):
            circle(d, 80 + sx * 20, 62, 8, fill=lk["belly"], stroke=outline, sw=2)
    head = P("M", 80, 152, "C", 104, 152, 118, 130, 118, 104, "C", 118, 74, 104, 56, 80, 52, "C", 56, 56, 42, 74, 42, 104,
             "C", 42, 130, 56, 152, 80, 152, "Z")
    if not horned:
        head = P("M", 80, 150, "C", 108, 150, 122, 128, 122, 102, "C", 122, 72, 104, 54, 80, 54, "C", 56, 54, 38, 72, 38, 102,
                 "C", 38, 128, 52, 150, 80, 150, "Z")
    path(d, head, fill=d.lin(40, 0, 120, 0, [(0, lk["shade"]), (0.3, lk["body"]), (0.7, lk["body"]), (1, lk["shade"])]))
    # snout plate and nostrils
    ellipse(d, 80, 134, 22, 14, fill=lk["belly"], fop=0.85)
    for sx in (1, -1):
        ellipse(d, 80 + sx * 8, 138, 3, 2.2, fill=outline)
    # brow ridge / forehead scales
    for k, y in enumerate((72, 84)):
        path(d, P("M", 66 + k * 2, y, "Q", 80, y + 8, 94 - k * 2, y), stroke=lk["accent"] if horned else lk["belly"],
             sw=3, cap="round", sop=0.8)
    path(d, head, stroke=outline, sw=2.5)
    for sx in (1, -1):
        ex = 80 + sx * (22 if horned else 20)
        ey = 104
        if frozen_look:
            path(d, P("M", ex - 9, ey, "Q", ex, ey + 7, ex + 9, ey), stroke="#2a3a4c", sw=3, cap="round")
        else:
            ellipse(d, ex, ey, 10 if not horned else 9, 11 if not horned else 8, fill=lk["eye"], stroke=outline, sw=2)
            if horned:
                ellipse(d, ex, ey, 2.6, 7, fill="#101018")
            else:
                circle(d, ex + sx * 1.5, ey + 1, 5.5, fill="#101018")
                circle(d, ex - sx * 1.5, ey - 3, 2.2, fill="#ffffff")
    if horned:
        # whiskers trailing back
        for sx in (1, -1):
            path(d, P("M", 80 + sx * 18, 140, "C", 80 + sx * 52, 150, 80 + sx * 70, 110, 80 + sx * 62, 70, "C", 80 + sx * 58, 50,
                      80 + sx * 74, 30, 80 + sx * 78, 20), stroke=lk["accent"], sw=3, cap="round", sop=0.9)
    if frozen_look:
        for x, y, r in ((56, 70, 7), (108, 124, 6), (64, 140, 5)):
            draw_sparkle(d, x, y, r, "#ffffff", 0.9)


def draw_dragon_body(d, look, horned):
    lk = dragon_look(look)
    outline = darken(lk["shade"], 0.4)
    ellipse(d, 64, 64, 54, 60, fill=d.lin(10, 0, 118, 0, [(0, lk["shade"]), (0.3, lk["body"]), (0.7, lk["body"]), (1, lk["shade"])]))
    # belly edges
    for sx in (1, -1):
        path(d, P("M", 64 + sx * 48, 36, "Q", 64 + sx * 58, 64, 64 + sx * 48, 92), stroke=lk["belly"], sw=5, sop=0.7,
             cap="round")
    # scale rows
    for y in (30, 56, 82):
        for x in (44, 84):
            path(d, P("M", x - 14, y + 8, "Q", x, y - 6, x + 14, y + 8), stroke=lk["shade"], sw=2.5, sop=0.7, cap="round")
    if horned:
        for y in (14, 50, 86):
            poly(d, [(64, y), (74, y + 22), (54, y + 22)], fill=lk["accent"], stroke=outline, sw=1.5, join="round")
    else:
        ellipse(d, 64, 64, 8, 46, fill=lk["belly"], fop=0.5)
        for y in (34, 94):
            circle(d, 44 if y < 60 else 84, y, 5, fill=lk["belly"], fop=0.45)
    ellipse(d, 64, 64, 54, 60, stroke=outline, sw=2.5)
    if look == 6:
        draw_sparkle(d, 40, 40, 7, "#ffffff", 0.9)


def draw_dragon_tail(d, look, horned):
    lk = dragon_look(look)
    outline = darken(lk["shade"], 0.4)
    if horned:
        for a in (-28, 0, 28):
            path(d, P("M", 64, 70, "C", 50, 50, 54, 24, 64, 4, "C", 74, 24, 78, 50, 64, 70, "Z"),
                 transform="rotate(%s 64 64)" % f(a), fill=lk["accent"], fop=0.9, stroke=outline, sw=1.5)
    tail = P("M", 22, 192, "C", 26, 140, 46, 96, 64, 50, "C", 82, 96, 102, 140, 106, 192, "Z")
    if not horned:
        tail = P("M", 24, 192, "C", 28, 140, 48, 80, 64, 24, "C", 80, 80, 100, 140, 104, 192, "Z")
    path(d, tail, fill=d.lin(20, 0, 108, 0, [(0, lk["shade"]), (0.35, lk["body"]), (0.65, lk["body"]), (1, lk["shade"])]))
    for y in (168, 140, 112):
        path(d, P("M", 64 - (y - 60) * 0.22, y, "Q", 64, y - 10, 64 + (y - 60) * 0.22, y), stroke=lk["shade"], sw=2.5,
             sop=0.7, cap="round")
    if horned:
        for y in (150, 110):
            poly(d, [(64, y), (71, y + 18), (57, y + 18)], fill=lk["accent"], stroke=outline, sw=1.5, join="round")
    path(d, tail, stroke=outline, sw=2.5)


def dragon_part(part, look, horned):
    if part == "head":
        d = Doc(160, 160)
        draw_dragon_head(d, look, horned)
    elif part == "body":
        d = Doc(128, 128)
        draw_dragon_body(d, look, horned)
    else:
        d = Doc(128, 192)
        draw_dragon_tail(d, look, horned)
    return d


def kind_icon(horned):
    d = Doc(128, 128)
    draw_round_badge(d, 64, 62, 58, ["#dcfaff", "#5fd6f0", "#1e9ac0", "#0f5a80", "#062c44"])
    with d.g(transform=place(64, 58, 0.7, 160, 160)):
        draw_dragon_head(d, 0 if horned else 2, horned)
    return d


def food(kind):
    d = Doc(128, 128)
    circle(d, 64, 64, 60, fill=d.rad(64, 60, 62, [(0, "#1e9ac0", 0.9), (1, "#0f5a80", 0.9)]))
    circle(d, 64, 64, 58, stroke="#9ff5ff", sw=3, sop=0.6)
    ellipse(d, 64, 98, 40, 10, fill=INK, fop=0.3)
    if kind == 0:  # flakes
        rng = seeded("flakes")
        for _ in range(14):
            x, y = rng.uniform(34, 94), rng.uniform(58, 96)
            poly(d, [(x, y), (x + rng.uniform(6, 12), y + rng.uniform(-4, 4)), (x + rng.uniform(2, 8), y + rng.uniform(6, 10))],
                 fill=rng.choice(["#ffb347", "#ff7a2a", "#ffd65a", "#e8491e"]), stroke="#7a3606", sw=1)
    elif kind == 1:  # pellets
        for x, y in ((46, 90), (64, 92), (82, 90), (55, 76), (73, 76), (64, 62)):
            circle(d, x, y, 10, fill=d.rad(x - 3, y - 3, 12, [(0, "#f7c27a"), (1, "#a0541a")]), stroke="#5c2a08", sw=1.5)
    elif kind == 2:  # shrimp
        path(d, P("M", 86, 50, "C", 104, 66, 96, 98, 68, 100, "C", 48, 102, 36, 88, 40, 74, "C", 52, 86, 66, 88, 76, 78,
                  "C", 84, 70, 84, 60, 78, 54, "Z"), fill=d.lin(36, 50, 104, 100, [(0, "#ffb3a0"), (1, "#e8491e")]),
             stroke="#7a1e0c", sw=2.5, join="round")
        for k in range(4):
            a = math.radians(-30 + k * 35)
            line(d, 74 + 12 * math.cos(a), 76 + 12 * math.sin(a), 74 + 24 * math.cos(a), 76 + 24 * math.sin(a),
                 stroke="#7a1e0c", sw=1.5, sop=0.7)
        path(d, P("M", 86, 52, "C", 96, 36, 104, 30, 112, 30), stroke="#e8491e", sw=2, cap="round")
        circle(d, 84, 58, 2.5, fill="#1a1a1a")
        poly(d, [(40, 74), (28, 66), (30, 84)], fill="#ff7a5a", stroke="#7a1e0c", sw=2, join="round")
    elif kind == 3:  # jade pearl
        circle(d, 64, 74, 32, fill=d.rad(64, 74, 34, [(0.6, "#6fe08a", 0.4), (1, "#6fe08a", 0)]))
        circle(d, 64, 74, 24, fill=d.rad(56, 64, 32, [(0, "#eaffee"), (0.4, "#6fe08a"), (1, "#177236")]), stroke="#0a3a1b", sw=2)
        ellipse(d, 56, 64, 7, 4, transform="rotate(-35 56 64)", fill="#ffffff", fop=0.8)
    else:  # fire pearl
        for a in (-40, -15, 10, 35):
            path(d, P("M", 64, 76, "C", 50, 56, 56, 36, 64, 20, "C", 72, 36, 78, 56, 64, 76, "Z"),
                 transform="rotate(%d 64 76)" % a, fill=d.lin(0, 20, 0, 76, [(0, "#fff0b0"), (1, "#ff7a2a")]), fop=0.85)
        draw_pearl(d, 64, 78, 24)
    return d


def port_button(on):
    d = Doc(320, 120)
    ramp = ["#dcfffb", "#5fe0d0", "#22b3a6", "#127a72", "#063a36"] if on else [NIGHT[7], NIGHT[5], NIGHT[4], NIGHT[3], NIGHT[1]]
    draw_button_face(d, 0, 0, 320, 120, 40, ramp, lip=10)
    return d


def tank():
    d = Doc(240, 240)
    rect(d, 0, 0, 240, 240, 70, fill="#7fe3ff", fop=0.07)
    rect(d, 5, 5, 230, 230, 66, stroke="#bff4ff", sw=10, sop=0.45)
    rect(d, 14, 14, 212, 212, 58, stroke="#ffffff", sw=2, sop=0.3)
    path(d, P("M", 40, 24, "H", 110), stroke="#ffffff", sw=6, cap="round", sop=0.5)
    return d


def no_dragon_hint():
    d = Doc(400, 300)
    ellipse(d, 200, 250, 150, 34, fill="#7a5a2a")
    for k in range(9):
        a = math.radians(180 + k * 22.5)
        path(d, P("M", 200 + 130 * math.cos(a) * 1.1, 240 + 20 * math.sin(a), "Q", 200, 262, 200 + 150 * math.cos(a + 0.3),
                  244), stroke="#b88a4a", sw=5, cap="round", sop=0.8)
    ellipse(d, 200, 160, 70, 92, fill=d.rad(176, 120, 110, [(0, "#fffbe8"), (0.6, "#f2e6c8"), (1, "#c8b68a")]),
            stroke="#6b5a3a", sw=3)
    for x, y, r in ((176, 130, 10), (226, 170, 13), (190, 200, 8), (214, 112, 7)):
        circle(d, x, y, r, fill="#2cae57", fop=0.7)
    for x, y, r in ((90, 90, 16), (320, 70, 20), (330, 190, 12)):
        draw_sparkle(d, x, y, r, GOLD[0])
    return d


# ---------------------------------------------------------------------------------------------------------
# Main menu
# ---------------------------------------------------------------------------------------------------------
def draw_logo(d, cx, cy, korean):
    """The "Q": a glossy ball inside a ring whose tail is a brick."""
    circle(d, cx, cy, 250, fill=d.rad(cx, cy, 250, [(0, GOLD[1], 0.35), (1, GOLD[1], 0)]))
    for k in range(10):
        path(d, P("M", cx, cy, "L", cx - 14, cy - 250, "L", cx + 14, cy - 250, "Z"), transform="rotate(%d %s %s)" % (k * 36 + 8, f(cx), f(cy)),
             fill=GOLD[0], fop=0.12)
    circle(d, cx, cy + 8, 178, fill=INK, fop=0.35)
    circle(d, cx, cy, 172, stroke=d.lin(0, cy - 172, 0, cy + 172, [(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[3])]), sw=38)
    circle(d, cx, cy, 191, stroke=GOLD[4], sw=4)
    circle(d, cx, cy, 153, stroke=GOLD[4], sw=4)
    if korean:
        r = 130
        circle(d, cx, cy, r, fill="#f4f6ff")
        path(d, P("M", cx - r, cy, "A", r, r, 0, 0, 1, cx + r, cy, "A", r / 2, r / 2, 0, 0, 0, cx, cy, "A", r / 2, r / 2, 0, 0, 1,
                  cx - r, cy, "Z"), transform="rotate(33.7 %s %s)" % (f(cx), f(cy)),
             fill=d.rad(cx - 40, cy - 70, 180, [(0, "#ff7a85"), (1, "#b8142a")]))
        path(d, P("M", cx - r, cy, "A", r / 2, r / 2, 0, 0, 0, cx, cy, "A", r / 2, r / 2, 0, 0, 1, cx + r, cy, "A", r, r, 0, 0, 1,
                  cx - r, cy, "Z"), transform="rotate(33.7 %s %s)" % (f(cx), f(cy)),
             fill=d.rad(cx + 40, cy + 60, 180, [(0, "#4f8ef5"), (1, "#0a2f80")]))
        ellipse(d, cx - 55, cy - 70, 46, 26, transform="rotate(-35 %s %s)" % (f(cx - 55), f(cy - 70)), fill="#ffffff", fop=0.55)
        circle(d, cx, cy, r, stroke=INK, sw=5, sop=0.6)
    else:
        with d.g(transform=place(cx, cy, 130 / 30.0, 64, 64)):
            body = d.rad(24, 21, 42, [(0, "#fff0c0"), (0.42, "#ff8a2a"), (1, "#b3300f")])
            circle(d, 32, 32, 30, fill=body)
            path(d, circle_band(32, 32, 30, 27, 37), fill="#fff4d6")
            ellipse(d, 22, 18, 10, 6.5, transform="rotate(-32 22 18)", fill="#ffffff", fop=0.7)
            circle(d, 32, 32, 29.3, stroke="#5c1a04", sw=1.2)
    # the tail: a brick crossing the ring at the lower right, as a "Q" has
    with d.g(transform="translate(%s %s) rotate(16) translate(-85 -36)" % (f(cx + 108), f(cy + 152))):
        rect(d, -3, 6, 176, 72, 20, fill=INK, fop=0.45)
        draw_brick_body(d, 170, 72, BRICK_SETS[1 if korean else 0])
        draw_brick_face(d, 170, 72, BRICK_SETS[1 if korean else 0])
    for k, (x, y, r) in enumerate(((cx + 250, cy - 60, 16), (cx + 300, cy - 140, 12), (cx + 330, cy - 215, 9))):
        draw_ball(d, [4, 5, 9][k], x, y, r)
    for x, y, r in ((cx - 200, cy - 170, 22), (cx + 190, cy - 190, 16), (cx - 230, cy + 120, 12)):
        draw_sparkle(d, x, y, r, "#ffffff")


def app_icon():
    """The application's icon: the global logo on a rounded night-blue tile (readable down to 16 px)."""
    d = Doc(512, 512)
    rect(d, 12, 12, 488, 488, 104, fill=d.lin(0, 12, 0, 500, [(0, NIGHT[5]), (0.55, NIGHT[3]), (1, NIGHT[1])]))
    rect(d, 12, 12, 488, 488, 104, stroke=GOLD[2], sw=10)
    with d.g(transform=place(262, 262, 0.62, 800, 520)):
        draw_logo(d, 380, 250, False)
    return d


def logo(korean):
    d = Doc(800, 520)
    draw_logo(d, 380, 250, korean)
    return d


def draw_mascot(d, look=0):
    """Friendly front-facing dragon holding a ball, in a 600x600 box."""
    lk = DRAGON_LOOKS[look]
    outline = darken(lk["shade"], 0.45)
    ellipse(d, 300, 560, 200, 26, fill=INK, fop=0.35)
    # tail
    path(d, P("M", 420, 470, "C", 520, 470, 560, 400, 540, 330, "C", 530, 300, 560, 280, 580, 300, "C", 570, 260, 520, 250,
              510, 300, "C", 500, 380, 470, 420, 400, 430, "Z"), fill=lk["body"], stroke=outline, sw=5, join="round")
    # wings
    for sx in (1, -1):
        path(d, P("M", 300 + sx * 90, 300, "C", 300 + sx * 200, 240, 300 + sx * 250, 160, 300 + sx * 230, 120, "C", 300 + sx * 200, 170,
                  300 + sx * 170, 190, 300 + sx * 150, 200, "C", 300 + sx * 150, 240, 300 + sx * 120, 280, 300 + sx * 100, 330, "Z"),
             fill=lk["accent"], fop=0.95, stroke=outline, sw=5, join="round")
    # body
    ellipse(d, 300, 420, 150, 140, fill=d.lin(150, 0, 450, 0, [(0, lk["shade"]), (0.3, lk["body"]), (0.75, lk["body"]), (1, lk["shade"])]),
            stroke=outline, sw=5)
    ellipse(d, 300, 440, 90, 100, fill=lk["belly"])
    for y in (380, 420, 460, 500):
        path(d, P("M", 230, y, "Q", 300, y + 16, 370, y), stroke=mix(lk["belly"], lk["shade"], 0.35), sw=4, cap="round")
    # feet
    for sx in (1, -1):
        ellipse(d, 300 + sx * 80, 548, 48, 24, fill=lk["body"], stroke=outline, sw=5)
    # head
    for sx in (1, -1):
        path(d, P("M", 300 + sx * 60, 120, "C", 300 + sx * 80, 70, 300 + sx * 110, 40, 300 + sx * 140, 30, "C", 300 + sx * 120, 60,
                  300 + sx * 110, 100, 300 + sx * 100, 140, "Z"), fill="#fff4dc", stroke=outline, sw=5, join="round")
    ellipse(d, 300, 200, 150, 120, fill=d.lin(150, 0, 450, 0, [(0, lk["shade"]), (0.3, lk["body"]), (0.75, lk["body"]), (1, lk["shade"])]),
            stroke=outline, sw=5)
    ellipse(d, 300, 250, 90, 52, fill=lk["belly"], stroke=outline, sw=4)
    for sx in (1, -1):
        ellipse(d, 300 + sx * 22, 236, 8, 6, fill=outline)
        ellipse(d, 300 + sx * 62, 180, 30, 34, fill="#ffffff", stroke=outline, sw=4)
        circle(d, 300 + sx * 58, 186, 18, fill="#141826")
        circle(d, 300 + sx * 52, 178, 7, fill="#ffffff")
        ellipse(d, 300 + sx * 104, 236, 18, 10, fill="#ff7aa8", fop=0.6)
    path(d, P("M", 262, 266, "Q", 300, 292, 338, 266), stroke=outline, sw=5, cap="round")
    # the ball in its hands
    draw_ball(d, 0, 300, 400, 62)
    for sx in (1, -1):
        ellipse(d, 300 + sx * 64, 410, 30, 24, fill=lk["body"], stroke=outline, sw=5)


def title_dragon():
    d = Doc(600, 600)
    draw_mascot(d)
    return d


def banner():
    d = Doc(960, 540)
    rect(d, 0, 0, 960, 540, 44, fill=d.lin(0, 0, 0, 540, [(0, "#1a2a78"), (1, NIGHT[1])]))
    ellipse(d, 700, 300, 360, 260, fill=d.rad(700, 300, 360, [(0, GOLD[1], 0.35), (1, GOLD[1], 0)], sy=0.72))
    draw_stars(d, "banner", 40, 20, 20, 920, 300)
    rect(d, 0, 430, 960, 110, 0, fill=d.lin(0, 430, 0, 540, [(0, "#0a4a68"), (1, "#06304e")]))
    for i, (x, y) in enumerate(((90, 470), (200, 500), (300, 462))):
        with d.g(transform=place(x, y, 0.45, 128, 192, 90 + 20 * i)):
            draw_fish(d, i, 1)
    with d.g(transform=place(700, 300, 0.72, 600, 600)):
        draw_mascot(d)
    for k, (x, y) in enumerate(((360, 120), (440, 200), (520, 90))):
        draw_ball(d, [4, 5, 2][k], x, y, 26)
    rect(d, 3, 3, 954, 534, 42, stroke=GOLD[1], sw=6)
    return d


def mode_button(kind):
    d = Doc(900, 220)
    ramp = {"Normal": BUTTON_RAMPS["Blue"], "Item": BUTTON_RAMPS["Gold"], "Daily": BUTTON_RAMPS["Green"],
            "Boss": ["#f0d6ff", "#b86cf0", "#8a3fd6", "#5a1fa0", "#260a4a"]}[kind]
    draw_button_face(d, 0, 0, 900, 220, 70, ramp, lip=18)
    circle(d, 120, 100, 78, fill=ramp[4], fop=0.55)
    circle(d, 120, 100, 78, stroke=ramp[0], sw=4, sop=0.6)
    if kind == "Normal":
        with d.g(transform=place(140, 126, 0.62, 136, 112)):
            draw_brick_body(d, 136, 112, BRICK_SETS[0])
            draw_brick_face(d, 136, 112, BRICK_SETS[0])
        draw_ball(d, 4, 92, 70, 34)
    elif kind == "Item":
        with d.g(transform=place(120, 100, 1.05, 128, 128)):
            draw_round_badge(d, 64, 62, 58, ITEMS[0][1])
            draw_item_glyph(d, 0)
    elif kind == "Daily":
        # a calendar page with the day's ball on it
        rect(d, 66, 44, 108, 112, 16, fill="#fff8ea", stroke=ramp[4], sw=5)
        rect(d, 66, 44, 108, 34, 16, fill=BUTTON_RAMPS["Red"][2], stroke=ramp[4], sw=5)
        for x in (92, 148):
            rect(d, x - 6, 32, 12, 26, 6, fill=ramp[0], stroke=ramp[4], sw=3)
        draw_ball(d, 4, 120, 118, 28)
    else:
        with d.g(transform=place(120, 104, 0.4, 408, 224)):
            draw_boss_body(d, 408, 224, BOSS_SERIES[8], 1)
    return d


# ---------------------------------------------------------------------------------------------------------
# Bosses: one series look each (A..J), a boss brick per stage (408x224 = a 3x2 slot brick)
# ---------------------------------------------------------------------------------------------------------
BOSS_SERIES = [
    dict(letter="A", top="#ffa04c", mid="#e8691e", bottom="#8a300a", eye="#fff0a0", feat="cracks"),    # ember golem
    dict(letter="B", top="#dff6ff", mid="#7cc8ee", bottom="#2f6f9c", eye="#ffffff", feat="icicles"),   # frost warden
    dict(letter="C", top="#7fe08a", mid="#2a9a4a", bottom="#0f4f24", eye="#fff4a0", feat="leaves"),    # moss colossus
    dict(letter="D", top="#b294ff", mid="#6a45d6", bottom="#2c1680", eye="#9ff5ff", feat="bolts"),     # storm cube
    dict(letter="E", top="#c0c8e0", mid="#7a84a6", bottom="#3a4160", eye="#ff4d5e", feat="visor"),     # iron sentinel
    dict(letter="F", top="#ffa8c8", mid="#e8458a", bottom="#8a1446", eye="#ffffff", feat="horns"),     # coral tyrant
    dict(letter="G", top="#fff0a0", mid="#f2ac1c", bottom="#9a5a06", eye="#3a8fff", feat="crown"),     # sun pharaoh
    dict(letter="H", top="#3a5ab8", mid="#1a2a78", bottom="#070d30", eye="#ffd23a", feat="oneeye"),    # abyss eye
    dict(letter="I", top="#ff7a5a", mid="#c81e1e", bottom="#5a0808", eye="#ffd23a", feat="fangs"),     # magma wyrm
    dict(letter="J", top="#6a4a9a", mid="#2c1650", bottom="#0c0418", eye="#d35cf0", feat="void"),      # void king
]


def draw_boss_body(d, w, h, bs, stage, face=True):
    tier = (stage - 1) // 10            # 0, 1, 2: gems on the forehead
    shade = ((stage - 1) % 10) * 0.025  # later stages of a tier are a little darker
    top, mid, bottom = (darken(bs[k], shade) for k in ("top", "mid", "bottom"))
    outline = darken(bottom, 0.5)
    cx = w / 2
    feat = bs["feat"]
    # things behind the body
    if feat in ("horns", "fangs"):
        for sx in (1, -1):
            path(d, P("M", cx + sx * 110, 50, "C", cx + sx * 150, 10, cx + sx * 190, 4, cx + sx * 200, 2, "C", cx + sx * 180, 30,
                      cx + sx * 160, 60, cx + sx * 150, 80, "Z"), fill=d.lin(0, 0, 0, 80, [(0, "#fff4dc"), (1, "#c8a878")]),
                 stroke=outline, sw=4, join="round")
    if feat == "crown" or feat == "void":
        crown_c = GOLD if feat == "crown" else ["#f0d6ff", "#b86cf0", "#8a3fd6", "#5a1fa0", "#260a4a"]
        draw_crown(d, cx, 44, 52, crown_c)
    if feat == "icicles":
        for k in range(7):
            x = 60 + k * 48
            poly(d, [(x - 14, 40), (x + 14, 40), (x, 6 + (k % 2) * 10)], fill="#effbff", stroke=outline, sw=3, join="round")
    if feat == "leaves":
        for k, a in enumerate((-50, -18, 18, 50)):
            path(d, P("M", cx, 48, "C", cx - 40, 28, cx - 16, 4, cx, 4, "C", cx + 16, 4, cx + 40, 28, cx, 48, "Z"),
                 transform="rotate(%d %s 46)" % (a, f(cx)), fill=["#6fd64a", "#4bb86a", "#8fe06a", "#3a9a4a"][k],
                 stroke=outline, sw=3)
    # body
    y0 = 30
    rect(d, 0, y0, w, h - y0, 40, fill=outline)
    rect(d, 6, y0 + 4, w - 12, h - y0 - 12, 34, fill=d.lin(0, y0, 0, h, [(0, top), (0.5, mid), (1, bottom)]))
    gloss(d, 6, y0 + 4, w - 12, h - y0 - 12, 34, 0.35)
    if feat == "cracks":
        for data in (P("M", 40, 60, "L", 70, 90, "L", 60, 120, "L", 90, 150), P("M", 360, 70, "L", 330, 100, "L", 350, 130),
                     P("M", 300, 190, "L", 280, 170, "L", 300, 150)):
            path(d, data, stroke="#fff0a0", sw=5, cap="round", join="round", sop=0.9)
    elif feat == "bolts":
        for x, y in ((48, 70), (350, 150)):
            poly(d, [(x + 10, y - 20), (x - 8, y + 4), (x + 4, y + 4), (x - 6, y + 28), (x + 16, y), (x + 4, y), (x + 14, y - 20)],
                 fill="#9ff5ff", stroke=outline, sw=2)
    elif feat == "visor":
        for x, y in ((32, 56), (w - 32, 56), (32, h - 36), (w - 32, h - 36)):
            circle(d, x, y, 7, fill=lighten(mid, 0.3), stroke=outline, sw=2)
    elif feat == "oneeye":
        for k in range(5):
            x = 60 + k * 72
            path(d, P("M", x - 22, h - 14, "Q", x, h + 6, x + 22, h - 14), stroke=mid, sw=10, cap="round")
    elif feat == "void":
        draw_stars(d, "voidking", 14, 30, 60, w - 60, h - 90, "#f0d6ff", 0.3)
    if not face:
        return
    # face
    ey = 108
    if feat == "oneeye":
        ellipse(d, cx, ey + 10, 70, 56, fill="#ffffff", stroke=outline, sw=5)
        circle(d, cx, ey + 14, 34, fill=d.rad(cx, ey + 14, 34, [(0, "#fff7c0"), (0.6, bs["eye"]), (1, "#b86c06")]))
        ellipse(d, cx, ey + 14, 10, 28, fill="#101018")
        circle(d, cx - 16, ey - 4, 9, fill="#ffffff", fop=0.9)
    elif feat == "visor":
        rect(d, cx - 130, ey - 24, 260, 48, 24, fill="#141826", stroke=outline, sw=4)
        rect(d, cx - 110, ey - 8, 220, 16, 8, fill=bs["eye"])
        rect(d, cx - 100, ey - 5, 200, 5, 2.5, fill="#ffffff", fop=0.7)
    else:
        n_eyes = 3 if feat == "void" else 2
        xs = [cx - 80, cx + 80] if n_eyes == 2 else [cx - 90, cx, cx + 90]
        for i, x in enumerate(xs):
            yy = ey - (16 if n_eyes == 3 and i == 1 else 0)
            ellipse(d, x, yy, 34, 30, fill="#ffffff", stroke=outline, sw=4)
            circle(d, x + (6 if x < cx else -6 if x > cx else 0), yy + 4, 17, fill=d.rad(x, yy + 4, 17, [(0, lighten(bs["eye"], 0.4)),
                                                                                                   (1, bs["eye"])]))
            circle(d, x + (6 if x < cx else -6 if x > cx else 0), yy + 4, 8, fill="#101018")
            circle(d, x - 8, yy - 8, 5, fill="#ffffff")
        # brows
        angry = feat in ("cracks", "fangs", "horns", "bolts", "void")
        for sx in (1, -1):
            x = cx + sx * 80
            if angry:
                path(d, P("M", x - sx * 40, ey - 46, "L", x + sx * 36, ey - 30), stroke=outline, sw=12, cap="round")
            else:
                path(d, P("M", x - 34, ey - 42, "Q", x, ey - 54, x + 34, ey - 42), stroke=outline, sw=9, cap="round")
    # mouth
    my = 168
    if feat in ("fangs", "horns", "cracks"):
        path(d, P("M", cx - 70, my - 6, "Q", cx, my + 30, cx + 70, my - 6, "Z"), fill="#2a0508", stroke=outline, sw=4, join="round")
        for sx in (1, -1):
            poly(d, [(cx + sx * 46, my), (cx + sx * 30, my + 2), (cx + sx * 38, my + 20)], fill="#ffffff", stroke=outline, sw=2)
    elif feat in ("bolts",):
        pts = [(cx - 70 + 20 * k, my + (8 if k % 2 else -4)) for k in range(8)]
        path(d, "M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in pts), stroke=outline, sw=7, cap="round", join="round")
    elif feat == "leaves":
        path(d, P("M", cx - 60, my - 8, "Q", cx, my + 26, cx + 60, my - 8), stroke=outline, sw=8, cap="round")
    elif feat in ("icicles", "visor"):
        rect(d, cx - 60, my - 4, 120, 12, 6, fill=outline)
    elif feat == "crown":
        ellipse(d, cx, my, 22, 12, fill="#2a0508", stroke=outline, sw=3)
    elif feat == "void":
        path(d, P("M", cx - 80, my - 10, "Q", cx, my + 34, cx + 80, my - 10, "Q", cx, my + 8, cx - 80, my - 10, "Z"), fill="#0c0418",
             stroke=bs["eye"], sw=3)
    # tier gems
    gem_c = [DIAMOND, ["#ffd6da", "#ff6f7c", "#e8394b", "#a81c2e", "#520913"], GOLD][tier]
    for k in range(tier + 1):
        gx = cx + (k - tier / 2.0) * 40
        draw_diamond(d, gx, 46 if feat != "oneeye" else 40, 14, gem_c)
    if (stage % 10) == 0:
        rect(d, 3, y0 + 1, w - 6, h - y0 - 4, 38, stroke=GOLD[1], sw=5, sop=0.9)


def boss_stage(si, stage):
    d = Doc(408, 224)
    draw_boss_body(d, 408, 224, BOSS_SERIES[si], stage)
    return d


def boss_frame():
    d = Doc(408, 224)
    draw_boss_body(d, 408, 224, dict(BOSS_SERIES[4], feat="plain"), 1, face=False)
    return d


def series_card(si):
    d = Doc(560, 640)
    bs = BOSS_SERIES[si] if si is not None else None
    if bs is None:
        rect(d, 0, 0, 560, 640, 56, fill=d.lin(0, 0, 0, 640, [(0, NIGHT[3]), (1, NIGHT[1])]))
        with d.g(opacity=0.22):
            with d.g(transform=place(280, 300, 1.1, 408, 224)):
                draw_boss_body(d, 408, 224, dict(BOSS_SERIES[4], feat="plain"), 1, face=False)
        with d.g(transform=place(280, 300, 1.8, 96, 96)):
            glyph(d, "Lock", GREY[1])
        rect(d, 4, 4, 552, 632, 52, stroke=NIGHT[6], sw=8)
        return d
    rect(d, 0, 0, 560, 640, 56, fill=d.lin(0, 0, 0, 640, [(0, darken(bs["mid"], 0.35)), (1, darken(bs["bottom"], 0.6))]))
    circle(d, 280, 300, 260, fill=d.rad(280, 300, 260, [(0, bs["top"], 0.45), (1, bs["top"], 0)]))
    for k in range(12):
        path(d, P("M", 280, 300, "L", 266, 20, "L", 294, 20, "Z"), transform="rotate(%d 280 300)" % (k * 30), fill=bs["top"], fop=0.1)
    with d.g(transform=place(280, 310, 1.15, 408, 224)):
        draw_boss_body(d, 408, 224, bs, 1)
    rect(d, 30, 520, 500, 90, 45, fill=INK, fop=0.35)
    rect(d, 4, 4, 552, 632, 52, stroke=bs["top"], sw=8)
    rect(d, 14, 14, 532, 612, 44, stroke="#ffffff", sw=2, sop=0.25)
    return d


def stage_tile(si):
    """A stage tile of the boss stage list: the series' colours, a window for the stage's miniature (drawn by
    the game, 210x250 at 45,33) and a plate for the stage's name and stars; a motif of the series on top."""
    bs = BOSS_SERIES[si]
    d = Doc(300, 400)
    top, mid, bottom = bs["top"], bs["mid"], bs["bottom"]
    rect(d, 4, 6, 292, 390, 34, fill=INK, fop=0.45)
    rect(d, 2, 2, 296, 392, 34, fill=d.lin(0, 0, 0, 392, [(0, darken(mid, 0.15)), (0.55, darken(mid, 0.45)),
                                                          (1, darken(bottom, 0.55))]))
    rect(d, 2, 2, 296, 392, 34, stroke=top, sw=6)
    rect(d, 11, 11, 278, 374, 26, stroke="#ffffff", sw=2, sop=0.22)
    # the miniature's window: a dark well with a lit rim
    rect(d, 39, 27, 222, 262, 16, fill=darken(bottom, 0.7), stroke=darken(top, 0.1), sw=4)
    rect(d, 45, 33, 210, 250, 10, fill=d.lin(0, 33, 0, 283, [(0, NIGHT[2]), (1, NIGHT[0])]))
    # the name plate
    rect(d, 24, 294, 252, 94, 30, fill=INK, fop=0.5)
    rect(d, 24, 294, 252, 94, 30, stroke=top, sw=2, sop=0.5)
    # the series' motif across the top edge and the lower corners
    feat = bs["feat"]
    accent = lighten(top, 0.3)
    if feat == "icicles":
        for k in range(6):
            x = 52 + k * 39
            poly(d, [(x - 9, 4), (x + 9, 4), (x, 22 + (k % 2) * 6)], fill="#effbff", stroke=darken(bottom, 0.3), sw=2)
    elif feat == "leaves":
        for cx, a in ((40, -40), (260, 40)):
            path(d, P("M", cx, 24, "C", cx - 22, 12, cx - 8, -2, cx, -2, "C", cx + 8, -2, cx + 22, 12, cx, 24, "Z"),
                 transform="rotate(%d %s 24)" % (a, f(cx)), fill="#6fd64a", stroke=darken(bottom, 0.4), sw=2)
    elif feat == "crown" or feat == "void":
        draw_crown(d, 150, 14, 22, GOLD if feat == "crown" else ["#f0d6ff", "#b86cf0", "#8a3fd6", "#5a1fa0", "#260a4a"])
    elif feat in ("horns", "fangs"):
        for sx in (1, -1):
            cx = 150 + sx * 118
            path(d, P("M", cx - sx * 14, 30, "Q", cx + sx * 8, 10, cx + sx * 18, -2, "Q", cx + sx * 4, 22, cx + sx * 6, 36, "Z"),
                 fill="#fff4dc", stroke=darken(bottom, 0.4), sw=2, join="round")
    elif feat == "bolts":
        pts = [(100 + 12 * k, 8 + (8 if k % 2 else 0)) for k in range(9)]
        path(d, "M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in pts), stroke=accent, sw=4, cap="round", join="round")
    elif feat == "visor":
        for x in (22, 278):
            for y in (22, 378):
                circle(d, x, y, 6, fill=GREY[1], stroke=darken(bottom, 0.4), sw=2)
    elif feat == "oneeye":
        ellipse(d, 150, 14, 22, 11, fill="#ffffff", stroke=darken(bottom, 0.4), sw=2)
        circle(d, 150, 14, 6, fill=bs["eye"])
    elif feat == "cracks":
        path(d, P("M", 14, 120, "L", 26, 140, "L", 18, 160, "L", 30, 182), stroke=accent, sw=3, cap="round", sop=0.7)
        path(d, P("M", 286, 210, "L", 274, 232, "L", 282, 252), stroke=accent, sw=3, cap="round", sop=0.7)
    draw_sparkle(d, 270, 286, 7, accent, 0.8)
    return d


def boss_star(empty):
    """The boss rating star (128x128; shown at about 72 in the HUD and 150 on the clear screen) and the
    slot it leaves: a dark sunken star with a faint rim, so three slots read even with no star left."""
    d = Doc(128, 128)
    cx, cy, r = 64, 68, 54
    if empty:
        poly(d, star_pts(cx, cy + 2, r, r * 0.46), fill=INK, fop=0.55)
        poly(d, star_pts(cx, cy, r, r * 0.46), fill=d.lin(0, cy - r, 0, cy + r, [(0, NIGHT[0]), (1, NIGHT[2])]),
             fop=0.9, stroke=NIGHT[6], sw=4.5, sop=0.8, join="round")
        poly(d, star_pts(cx, cy + 3, r * 0.62, r * 0.28), fill=NIGHT[5], fop=0.22)
        return d
    circle(d, cx, cy - 2, 62, fill=d.rad(cx, cy - 2, 62, [(0, GOLD[0], 0.55), (0.6, GOLD[1], 0.18), (1, GOLD[1], 0)]))
    poly(d, star_pts(cx, cy + 3, r, r * 0.46), fill=GOLD[4], fop=0.6)
    poly(d, star_pts(cx, cy, r, r * 0.46),
         fill=d.lin(0, cy - r, 0, cy + r, [(0, GOLD[0]), (0.4, GOLD[1]), (1, GOLD[2])]),
         stroke=GOLD[4], sw=5, join="round")
    # the lit upper facets and a glint
    poly(d, star_pts(cx, cy - 3, r * 0.56, r * 0.26), fill="#ffffff", fop=0.38)
    draw_sparkle(d, cx - 22, cy - 26, 11, "#ffffff", 0.9)
    return d


def turn_icon():
    """One turn left: a glowing violet shot token with an up-arrow (a volley to fire)."""
    d = Doc(48, 48)
    circle(d, 24, 24, 23, fill=d.rad(24, 24, 23, [(0.5, BOSS_GAUGE["top"], 0.5), (1, BOSS_GAUGE["top"], 0)]))
    circle(d, 24, 24, 18, fill=d.lin(0, 6, 0, 42, [(0, BOSS_GAUGE["top"]), (1, BOSS_GAUGE["bottom"])]), stroke=INK, sw=2.5)
    circle(d, 24, 24, 14.5, stroke=BOSS_GAUGE["light"], sw=1.5, sop=0.6)
    poly(d, [(24, 12), (33, 23), (27.5, 23), (27.5, 34), (20.5, 34), (20.5, 23), (15, 23)], fill="#ffffff")
    ellipse(d, 18, 15, 5, 3, transform="rotate(-35 18 15)", fill="#ffffff", fop=0.45)
    return d


def score_back():
    d = Doc(900, 160)
    path(d, P("M", 0, 20, "H", 860, "L", 900, 80, "L", 860, 140, "H", 0, "L", 40, 80, "Z"), fill=INK, fop=0.75)
    path(d, P("M", 0, 20, "H", 860, "L", 900, 80, "L", 860, 140, "H", 0, "L", 40, 80, "Z"), stroke="#d35cf0", sw=4, sop=0.7)
    rect(d, 60, 36, 780, 4, 2, fill="#ffffff", fop=0.25)
    return d


def shot_clear_icon():
    d = Doc(96, 96)
    circle(d, 48, 48, 44, fill=d.rad(48, 48, 44, [(0, "#ffffff", 0.35), (1, "#ffffff", 0)]))
    for k, y in enumerate((58, 68, 78)):
        line(d, 14 + k * 4, y, 40, y - 18, stroke="#9fe9ff", sw=4, cap="round", sop=0.7 - 0.15 * k)
    draw_ball(d, 0, 56, 40, 26)
    draw_sparkle(d, 82, 16, 10, GOLD[0])
    return d


def clock():
    d = Doc(64, 64)
    circle(d, 32, 34, 27, fill=d.lin(0, 6, 0, 62, [(0, "#ffffff"), (1, GREY[1])]), stroke=NIGHT[2], sw=4)
    rect(d, 26, 2, 12, 7, 3, fill=GREY[1], stroke=NIGHT[2], sw=2)
    line(d, 32, 34, 32, 17, stroke=NIGHT[2], sw=4, cap="round")
    line(d, 32, 34, 43, 40, stroke=DANGER[2], sw=4, cap="round")
    circle(d, 32, 34, 3.5, fill=NIGHT[2])
    return d


BOSS_MILESTONES = [10000 * k for k in range(1, 10)] + [100000 * k for k in range(1, 10)] + [1000000]


# Digits drawn as strokes (no text in pictures): each in a cell 0..1 wide, 0..1.6 tall, y down.
DIGIT_STROKES = {
    "0": [("M", 0.5, 0, "C", 0.05, 0, 0, 0.45, 0, 0.8, "C", 0, 1.15, 0.05, 1.6, 0.5, 1.6, "C", 0.95, 1.6, 1, 1.15, 1, 0.8,
           "C", 1, 0.45, 0.95, 0, 0.5, 0, "Z")],
    "1": [("M", 0.2, 0.3, "L", 0.6, 0, "L", 0.6, 1.6), ("M", 0.2, 1.6, "L", 0.95, 1.6)],
    "2": [("M", 0.05, 0.35, "C", 0.15, 0, 0.9, -0.1, 0.95, 0.4, "C", 1, 0.75, 0.4, 1.05, 0.05, 1.6, "L", 1, 1.6)],
    "3": [("M", 0.05, 0.2, "C", 0.3, -0.1, 1, 0, 0.95, 0.4, "C", 0.9, 0.75, 0.5, 0.75, 0.4, 0.75,
           "C", 1.05, 0.75, 1.05, 1.6, 0.5, 1.6, "C", 0.3, 1.6, 0.1, 1.55, 0, 1.4)],
    "4": [("M", 0.75, 1.6, "L", 0.75, 0, "L", 0, 1.1, "L", 1, 1.1)],
    "5": [("M", 0.9, 0, "L", 0.15, 0, "L", 0.08, 0.72, "C", 0.5, 0.5, 1, 0.65, 1, 1.1, "C", 1, 1.6, 0.35, 1.75, 0, 1.45)],
    "6": [("M", 0.85, 0.1, "C", 0.3, -0.15, 0, 0.4, 0, 1.0, "C", 0, 1.4, 0.25, 1.6, 0.5, 1.6, "C", 0.8, 1.6, 1, 1.4, 1, 1.1,
           "C", 1, 0.8, 0.8, 0.6, 0.5, 0.6, "C", 0.25, 0.6, 0.05, 0.8, 0.02, 1.0)],
    "7": [("M", 0, 0, "L", 1, 0, "L", 0.4, 1.6)],
    "8": [("M", 0.5, 0.75, "C", 0.05, 0.75, 0.05, 0, 0.5, 0, "C", 0.95, 0, 0.95, 0.75, 0.5, 0.75,
           "C", 1.05, 0.75, 1.05, 1.6, 0.5, 1.6, "C", -0.05, 1.6, -0.05, 0.75, 0.5, 0.75, "Z")],
    "9": [("M", 0.98, 0.6, "C", 0.95, 0.8, 0.75, 1.0, 0.5, 1.0, "C", 0.2, 1.0, 0, 0.8, 0, 0.5, "C", 0, 0.2, 0.2, 0, 0.5, 0,
           "C", 0.75, 0, 1, 0.2, 1, 0.6, "C", 1, 1.2, 0.7, 1.75, 0.15, 1.5)],
}


def draw_number(d, text, x, cy, h, colour, outline, width=None):
    """Grouped digits (with commas) of height h, starting at x, centred on cy; returns the width used."""
    cw, gap, comma = h * 0.56, h * 0.2, h * 0.32
    sw = h * 0.17
    x0 = x
    pieces = []
    for ch in text:
        if ch == ",":
            pieces.append((",", x))
            x += comma
        else:
            pieces.append((ch, x))
            x += cw + gap
    top = cy - h / 2
    sc = h / 1.6
    for pass_sw, col, op in ((sw + h * 0.14, outline, 1.0), (sw, colour, 1.0)):
        for ch, px in pieces:
            if ch == ",":
                cx, cyy = px + comma * 0.35, top + h * 0.98
                path(d, P("M", cx + h * 0.04, cyy - h * 0.06, "L", cx - h * 0.06, cyy + h * 0.14), stroke=col, sw=pass_sw,
                     cap="round", sop=op)
                continue
            for stroke in DIGIT_STROKES[ch]:
                pts = []
                i = 0
                while i < len(stroke):
                    tok = stroke[i]
                    if tok in ("M", "L"):
                        pts += [tok, px + stroke[i + 1] * cw, top + stroke[i + 2] * sc]
                        i += 3
                    elif tok == "C":
                        pts += ["C"] + [v for k in range(3) for v in (px + stroke[i + 1 + 2 * k] * cw,
                                                                     top + stroke[i + 2 + 2 * k] * sc)]
                        i += 7
                    else:
                        pts.append(tok)
                        i += 1
                path(d, P(*pts), stroke=col, sw=pass_sw, cap="round", join="round", sop=op)
    return x - x0 - gap


def boss_score(milestone):
    """A milestone plaque: a medal (silver star, gold star, diamond crown) and the milestone in digits."""
    d = Doc(600, 160)
    if milestone >= 1000000:
        ramp = DIAMOND
    elif milestone >= 100000:
        ramp = GOLD
    else:
        ramp = GREY
    rect(d, 20, 24, 560, 112, 56, fill=d.lin(0, 24, 0, 136, [(0, ramp[1]), (1, ramp[3])]), stroke=ramp[4], sw=4)
    rect(d, 60, 30, 480, 34, 17, fill="#ffffff", fop=0.35)
    circle(d, 90, 80, 70, fill=d.lin(0, 10, 0, 150, [(0, ramp[0]), (1, ramp[2])]), stroke=ramp[4], sw=5)
    circle(d, 90, 80, 54, stroke=ramp[0], sw=3, sop=0.8)
    if milestone >= 1000000:
        draw_crown(d, 90, 84, 36)
    else:
        draw_star(d, 90, 84, 38)
    text = "{:,}".format(milestone)
    h = 66 if len(text) <= 7 else 58
    # measure, then centre the number in the plaque right of the medal
    probe = Doc(10, 10)
    w = draw_number(probe, text, 0, 0, h, "#fff", "#000")
    draw_number(d, text, 175 + (390 - w) / 2, 82, h, "#ffffff", ramp[4])
    return d


# ---------------------------------------------------------------------------------------------------------
# Tutorial pages (900x1100): an illustration above, a quiet well below for the game's text
# ---------------------------------------------------------------------------------------------------------
def mini_brick(d, x, y, width, cs, s=0.6, fill=1.0):
    w = BRICK_W[width]
    with d.g(transform="translate(%s %s) scale(%s)" % (f(x), f(y), f(s))):
        draw_brick_body(d, w, BRICK_H, BRICK_SETS[cs])
        if fill > 0:
            draw_brick_face(d, max(40, w * fill), BRICK_H, BRICK_SETS[cs])


def dotted(d, pts, r=5, step=26, c="#ffffff", op=0.9):
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        n = max(1, int(math.hypot(x2 - x1, y2 - y1) / step))
        for k in range(n):
            t = k / n
            circle(d, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, r, fill=c, fop=op)


def arrow(d, x1, y1, x2, y2, c=GOLD[1], w=10):
    a = math.atan2(y2 - y1, x2 - x1)
    line(d, x1, y1, x2 - 18 * math.cos(a), y2 - 18 * math.sin(a), stroke=c, sw=w, cap="round")
    poly(d, [(x2, y2), (x2 - 30 * math.cos(a) + 16 * math.sin(a), y2 - 30 * math.sin(a) - 16 * math.cos(a)),
             (x2 - 30 * math.cos(a) - 16 * math.sin(a), y2 - 30 * math.sin(a) + 16 * math.cos(a))], fill=c, stroke=c, sw=4,
         join="round")


def mini_field(d, x, y, w, h):
    rect(d, x, y, w, h, 24, fill=NIGHT[1])
    rect(d, x, y, w, h, 24, stroke="#5fd6f0", sw=6, sop=0.7)


def tutorial_page(n):
    d = Doc(900, 1100)
    rect(d, 0, 0, 900, 1100, 60, fill=d.lin(0, 0, 0, 1100, [(0, NIGHT[3]), (1, NIGHT[2])]))
    rect(d, 4, 4, 892, 1092, 56, stroke=NIGHT[6], sw=8)
    rect(d, 50, 790, 800, 260, 36, fill=NIGHT[1], fop=0.8)
    for k in range(11):
        circle(d, 450 - 150 + k * 30, 760, 8 if k == n else 6, fill=GOLD[1] if k == n else NIGHT[6])
    if n in (0, 1, 2, 4, 5):
        mini_field(d, 90, 50, 720, 680)
    if n == 0:
        for i, cs in enumerate((0, 1, 0, 2, 0)):
            mini_brick(d, 130 + i * 130, 100, 1, cs, 0.8)
        draw_ball(d, 0, 450, 660, 22)
        dotted(d, [(450, 640), (600, 210)])
        with d.g(transform="translate(474 600) rotate(-12) scale(0.75)"):
            embed(d, hint_finger(), "fg")
    elif n == 1:
        for i, cs in enumerate((0, 0, 1, 0, 3)):
            mini_brick(d, 130 + i * 130, 100, 1, cs, 0.8)
        paths = [[(450, 660), (160, 420), (330, 200)], [(450, 660), (780, 380), (640, 200)], [(450, 660), (470, 200)]]
        for p in paths:
            dotted(d, p, 4, 24, "#9fe9ff", 0.7)
        for (x, y) in ((300, 300), (700, 300), (462, 330), (200, 450), (560, 500)):
            draw_ball(d, 0, x, y, 20)
        draw_ball(d, 0, 450, 660, 22)
    elif n == 2:
        mini_brick(d, 250, 200, 3, 0, 0.95, 0.45)
        for k in range(6):
            a = math.radians(200 + k * 28)
            with d.g(transform="translate(%s %s) rotate(%d) scale(2)" % (f(450 + 200 * math.cos(a)), f(420 + 120 * math.sin(a)), k * 40)):
                poly(d, [(0, 0), (12, 4), (6, 12)], fill=BRICK_SETS[0]["top"])
        dotted(d, [(450, 660), (450, 330)], 5, 26, "#9fe9ff")
        draw_ball(d, 0, 450, 336, 26)
        for x, y, r in ((400, 320, 16), (510, 310, 12)):
            draw_sparkle(d, x, y, r, "#ffffff")
    elif n == 3:
        with d.g(transform="translate(150 150) scale(2.2)"):
            draw_glass_frame(d, 136, 112)
            draw_ball_ring(d, 68, 56)
            draw_ball(d, 0, 68, 56, 16)
        arrow(d, 500, 270, 620, 270)
        draw_ball(d, 0, 700, 270, 50)
        with d.g(transform="translate(640 120) scale(0.8)"):
            glyph(d, "Plus", GOLD[1])
        for k in range(5):
            draw_ball(d, 0, 250 + k * 100, 600, 30)
    elif n == 4:
        for r in range(3):
            for i, cs in enumerate((0, 2, 0, 1, 0)[: 5 - r]):
                mini_brick(d, 130 + i * 130, 90 + r * 120, 1, (cs + r) % 5, 0.8)
        for x in (230, 450, 670):
            arrow(d, x, 470, x, 600, "#9fe9ff", 12)
    elif n == 5:
        rect(d, 96, 520, 708, 200, 0, fill=DANGER[2], fop=0.25)
        with d.g(transform="translate(96 640) scale(1.124 1)"):
            embed(d, danger_zone(), "dz")
        for i in range(3):
            mini_brick(d, 200 + i * 180, 545, 1, 4, 0.8, 0.6)
        with d.g(transform="translate(378 160) scale(1.5)"):
            glyph(d, "Warning", DANGER[1])
    elif n == 6:
        for i in range(4):
            x = 95 + i * 190
            with d.g(transform="translate(%s 300) scale(0.95)" % f(x)):
                embed(d, item_slot(), "s%d" % i)
            with d.g(transform="translate(%s 318) scale(1.05)" % f(x + 18)):
                draw_round_badge(d, 64, 62, 58, ITEMS[i][1])
                draw_item_glyph(d, i)
        with d.g(transform="translate(330 420) scale(1.3)"):
            embed(d, hint_finger(), "fg")
    elif n == 7:
        draw_water(d, 90, 50, 720, 680, "tutpond")
        rect(d, 90, 50, 720, 680, 0, stroke="#bff4ff", sw=8, sop=0.5)
        for i, (x, y, a, s) in enumerate(((250, 250, 60, 0.9), (600, 200, -30, 1.1), (420, 480, 150, 1.3), (680, 560, 210, 0.8))):
            with d.g(transform=place(x, y, s, 128, 192, a)):
                draw_fish(d, i, 1)
        draw_lily(d, 150, 640, 60, 30)
    elif n == 8:
        chain = [("fish", 0, 0.45), ("fish", 1, 0.65), ("fish", 2, 0.85), ("nodragon", 2, 0), ("dragon", 0, 0)]
        for i, (kind, look, s) in enumerate(chain):
            x = 130 + i * 160
            circle(d, x, 380, 70, fill=NIGHT[1], stroke=NIGHT[6], sw=4)
            if kind == "fish":
                with d.g(transform=place(x, 380, s * 0.8, 128, 192, 90)):
                    draw_fish(d, look, 1)
            else:
                with d.g(transform=place(x, 384, 0.7, 160, 160, 180)):
                    draw_dragon_head(d, look, kind == "dragon")
            if i < len(chain) - 1:
                arrow(d, x + 72, 380, x + 92, 380, GOLD[1], 8)
        for k in range(10):
            with d.g(transform=place(180 + k * 60, 560, 0.3, 128, 192, 90)):
                draw_fish(d, 0, 1)
    elif n == 9:
        for i in range(5):
            with d.g(transform=place(150 + i * 150, 300, 0.9, 128, 128)):
                embed(d, food(i), "f%d" % i)
        with d.g(transform=place(450, 560, 2.2, 96, 96)):
            glyph(d, "Timer", WHITE)
        draw_heart(d, 600, 520, 40, "#ff7aa8")
    elif n == 10:
        with d.g(transform=place(450, 400, 1.6, 408, 224)):
            draw_boss_body(d, 408, 224, BOSS_SERIES[0], 1)
        for k in range(3):
            draw_star(d, 330 + k * 120, 140, 50)
        for k in range(8):
            draw_ball(d, 4, 240 + k * 60, 640, 20)
    return d


# ---------------------------------------------------------------------------------------------------------
# Registry and main
# ---------------------------------------------------------------------------------------------------------
def registry():
    """Every generated picture: path under Textures/ (no extension) -> builder returning a Doc."""
    reg = {}

    def add(name, fn, *args):
        assert name not in reg, name
        reg[name] = (fn, args)

    for w in (1, 2, 3):
        for c in range(5):
            add("Bricks/Brick0%d_%d" % (w, c), brick_body, w, BRICK_SETS[c])
            add("Bricks/Gauge0%d_%d" % (w, c), brick_gauge, w, BRICK_SETS[c])
        add("Bricks/BallBrick0%d" % w, ball_brick, w)
        add("Bricks/BallMoveBrick0%d" % w, ball_move_brick, w)
    add("Bricks/BallCarrier", ball_carrier)
    add("Bricks/Block", block)
    add("Bricks/Pillar", pillar)
    for i in range(10):
        add("Balls/Character_%03d" % (i + 1), ball, i)
        add("Icons/Icon_Character_%03d" % (i + 1), character_icon, i)
        add("Buttons/Character_%03d" % (i + 1), character_tile, i, False)
        add("Buttons/Character_%03d_on" % (i + 1), character_tile, i, True)
    for i in range(4):
        add("Icons/Icon_Item_%03d" % (i + 1), item_icon, i)
        add("Buttons/Item_%03d" % (i + 1), item_tile, i)
    add("Balls/Character_011", ball, 10)
    add("Balls/Character_012", ball, 11)
    for k, idx in enumerate(BALL_LOOKS_013):
        add("Balls/Character_013_%d" % k, ball, idx)
    for k, idx in enumerate(BALL_LOOKS_014):
        add("Balls/Character_014_%d" % k, ball, idx)
    add("Icons/Icon_Diamond", diamond_icon)
    add("Icons/Icon_SpecialGuide", special_icon, "Guide")
    add("Icons/icon_ColorBlock", special_icon, "Brick")
    for kind, name in (("Guide", "SpecialGuide"), ("Brick", "ColorBlock")):
        add("Buttons/%s" % name, special_tile, kind, False)
        add("Buttons/%s_on" % name, special_tile, kind, True)
    # UI
    add("UI/Panel", panel)
    add("UI/Panel_Inner", panel_inner)
    add("UI/Panel_Header", panel_header)
    add("UI/Row", row_panel)
    for c in BUTTON_RAMPS:
        add("UI/Button_%s" % c, button, c)
    for c in ("Gold", "Blue", "Red"):
        add("UI/Button_Round_%s" % c, round_button, c)
    add("UI/Tab_On", tab, True)
    add("UI/Tab_Off", tab, False)
    for name in UI_ICONS:
        add("UI/Icon_%s" % name, ui_icon, name)
    for kind in ("Diamond", "Badge", "Star", "DragonBall"):
        add("UI/Symbol_%s" % kind, symbol, kind)
    add("UI/Badge_New", badge_new)
    add("UI/Badge_Buy", badge_buy)
    add("UI/SelectedMark", selected_mark)
    add("UI/SelectedGlow", selected_glow)
    for on in (False, True):
        add("UI/CheckBox_%s" % ("On" if on else "Off"), checkbox, on)
        add("UI/Toggle_%s" % ("On" if on else "Off"), toggle, on)
        add("UI/PageDot_%s" % ("On" if on else "Off"), page_dot, on)
    add("UI/Gauge_Back", gauge_back)
    add("UI/Gauge_Fill", gauge_fill)
    add("UI/Flag_KOR", flag, "KOR")
    add("UI/Flag_USA", flag, "USA")
    # backgrounds
    for v in range(3):
        add("Backgrounds/Main_%d" % v, bg_main, v)
    add("Backgrounds/Play", bg_play, "normal")
    add("Backgrounds/Play_Warning", bg_play, "warning")
    add("Backgrounds/Play_Boss", bg_play, "boss")
    add("Backgrounds/GameOver", bg_gameover)
    add("Backgrounds/FishingPort", bg_fishingport)
    add("Backgrounds/Loading", bg_loading)
    add("Backgrounds/BossSelect", bg_bossselect)
    # play field
    for v in range(3):
        add("Play/Field_%d" % v, field, v)
    add("Play/Wall_Side", wall, True, False)
    add("Play/Wall_Side_Lit", wall, True, True)
    add("Play/Wall_Top", wall, False, False)
    add("Play/Wall_Top_Lit", wall, False, True)
    add("Play/BottomLine", bottom_line, False)
    add("Play/BottomLine_Warning", bottom_line, True)
    add("Play/DangerZone", danger_zone)
    add("Play/LaunchPad", launch_pad)
    add("Play/AimLine", aim_line, False)
    add("Play/AimLine_Guide", aim_line, True)
    add("Play/ItemB_Bar", itemb_bar)
    add("Play/ItemC_Sweeper", itemc_sweeper)
    add("Play/ItemD_Needle", itemd_needle)
    add("Play/ItemSlot", item_slot)
    add("Play/ItemSlot_Cool", item_slot_cool)
    add("Play/ItemSlot_NextTurn", slot_badge, "NextTurn")
    add("Play/ItemSlot_Lock", slot_badge, "Lock")
    # HUD
    add("HUD/TopBar", top_bar)
    add("HUD/Plate", hud_plate)
    add("HUD/Shade", hud_shade)
    add("HUD/NewRecord", new_record)
    for n in (1, 2, 3):
        add("HUD/ShotClear_%d" % n, shot_clear, n)
    for kind in ("Multi", "Two"):
        add("HUD/%sShot_On" % kind, shot_switch, kind, True)
        add("HUD/%sShot_Off" % kind, shot_switch, kind, False)
    add("HUD/FishBox_Handle", fishbox_handle)
    add("HUD/FishOffer", fish_offer)
    add("HUD/TipBanner", tip_banner)
    # hints
    add("Hints/Start", hint_start)
    add("Hints/Finger", hint_finger)
    add("Hints/TouchBar", hint_touchbar)
    add("Hints/TouchMark", hint_touchmark)
    add("Hints/Pulse", hint_pulse)
    # effects
    for i in range(10):
        add("Effects/HitFlash_%d" % i, hit_flash, i)
    for kind in ("Dot", "Star", "Shard", "Spark"):
        add("Effects/Particle_%s" % kind, particle, kind)
    for c in PLUS_COUNTS:
        add("Effects/PlusBall_%02d" % c, plus_ball, c)
    add("Effects/LineClearBurst", line_clear_burst)
    add("Effects/Sparkle", sparkle_fx)
    add("Effects/FeedBurst", feed_burst)
    add("Effects/TouchRipple", touch_ripple)
    # popups
    add("Popup/Loading_Ball", loading_ball)
    add("Popup/RandomBox_Rays", random_box_rays)
    add("Popup/Sponsor", sponsor)
    add("Popup/DiamondPile", diamond_pile)
    # main menu
    add("Menu/Logo", logo, True)
    add("Menu/Logo_Global", logo, False)
    add("App/Icon", app_icon)
    add("Menu/TitleDragon", title_dragon)
    add("Menu/Banner", banner)
    for kind in ("Normal", "Item", "Boss", "Daily"):
        add("Menu/Button_%s" % kind, mode_button, kind)
    for n in range(11):
        add("Tutorial/Page_%02d" % n, tutorial_page, n)
    # boss mode
    for si, bs in enumerate(BOSS_SERIES):
        for stage in range(1, 31):
            add("Boss/Boss%s_%03d" % (bs["letter"], stage), boss_stage, si, stage)
        add("Boss/Series_%s" % bs["letter"], series_card, si)
    add("Boss/Series_Locked", series_card, None)
    for si, bs in enumerate(BOSS_SERIES):
        add("BossSelect/Tile_%s" % bs["letter"], stage_tile, si)
    add("Bricks/BossFrame", boss_frame)
    add("Bricks/BossGaugeBody", boss_gauge_body)
    add("Bricks/BossGaugeFill", boss_gauge_fill)
    add("Bricks/BossHpBack", boss_hp_back)
    add("Bricks/BossHpFill", boss_hp_fill)
    add("Bricks/BlockMove", block_move)
    add("Bricks/PillarMove", pillar_move)
    add("Bricks/BossPickup", boss_pickup)
    add("Boss/Star", boss_star, False)
    add("Boss/StarEmpty", boss_star, True)
    add("Boss/TurnIcon", turn_icon)
    add("Boss/ScoreBack", score_back)
    add("Boss/ShotClearIcon", shot_clear_icon)
    add("Boss/Clock", clock)
    for m in BOSS_MILESTONES:
        add("BossScore/%d" % m, boss_score, m)
    # fishing port
    add("FishingPort/Button_On", port_button, True)
    add("FishingPort/Button_Off", port_button, False)
    add("FishingPort/Tank", tank)
    add("FishingPort/Row", row_panel, "#5fd6f0")
    add("FishingPort/NoDragon", no_dragon_hint)
    for look in range(4):
        for frame in range(3):
            add("FishingPort/Fish/Fish_%02d_%d" % (look + 1, frame), fish, look, frame)
        add("FishingPort/Fish/Fish_%02d_Die" % (look + 1), fish, look, 0, True)
    for look in list(range(5)) + [6]:
        add("FishingPort/dragon_Head/DragonHead_%d" % look, dragon_part, "head", look, True)
        add("FishingPort/dragon_body/DragonBody_%d" % look, dragon_part, "body", look, True)
        add("FishingPort/dragon_tail/DragonTail_%d" % look, dragon_part, "tail", look, True)
    for look in range(5):
        add("FishingPort/No_DragonHead_%d" % look, dragon_part, "head", look, False)
        add("FishingPort/dragon_body/No_DragonBody_%d" % look, dragon_part, "body", look, False)
        add("FishingPort/dragon_tail/No_DragonTail_%d" % look, dragon_part, "tail", look, False)
    add("FishingPort/btn_little_dragon", kind_icon, False)
    add("FishingPort/DragonIcon", kind_icon, True)
    for k in range(5):
        add("FishingPort/Food_%d" % k, food, k)
    return reg


def readme():
    """data/Textures/README.md: the table of this file's docstring, for whoever builds scenes."""
    doc = __doc__
    table = doc[doc.index("Where things are drawn"):doc.index("Paths the game fixes by name")]
    fixed = doc[doc.index("Paths the game fixes by name"):]
    return ("# Pictures\n\nMade by `tools/make_art.py` (run it to regenerate; `--check` compares). SVG, drawn by "
            "SDL2_image's nanosvg at the size they are shown. Width/height equal the viewBox, so one unit is one native "
            "pixel; 9-slice borders below are in those units. No text in pictures: numbers and labels are the game's "
            "text (white with a dark outline reads on every brick colour).\n\n```\n" + table.rstrip() + "\n```\n\n"
            + fixed.strip() + "\n\n`Demo/` is hand-made and not touched by the generator.\n")


def build_all():
    out = {}
    for name, (fn, args) in sorted(registry().items()):
        out[name] = fn(*args).render()
    return out


def existing_files():
    found = {}
    for base, dirs, files in os.walk(OUT_DIR):
        rel = os.path.relpath(base, OUT_DIR)
        if rel.split(os.sep)[0] in KEEP_DIRS:
            continue
        for fn in files:
            if fn.endswith(".svg"):
                full = os.path.join(base, fn)
                with open(full, "r", encoding="utf-8") as fh:
                    text = fh.read()
                if MARK in text:
                    name = os.path.relpath(full, OUT_DIR)[:-4].replace(os.sep, "/")
                    found[name] = text
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true", help="exit 1 if the committed files differ")
    ap.add_argument("--list", action="store_true", help="print every generated path")
    args = ap.parse_args()
    pictures = build_all()
    if args.list:
        for name in sorted(pictures):
            print(name)
        return 0
    old = existing_files()
    readme_path = os.path.join(OUT_DIR, "README.md")
    readme_text = readme()
    old_readme = open(readme_path, encoding="utf-8").read() if os.path.exists(readme_path) else None
    if args.check:
        differ = sorted(n for n in pictures if old.get(n) != pictures[n])
        if old_readme != readme_text:
            differ.append("README.md")
        stale = sorted(n for n in old if n not in pictures)
        for n in differ:
            print("differs or missing: %s" % n)
        for n in stale:
            print("stale: %s" % n)
        return 1 if differ or stale else 0
    written = 0
    for name, text in sorted(pictures.items()):
        if old.get(name) == text:
            continue
        full = os.path.join(OUT_DIR, *name.split("/")) + ".svg"
        os.makedirs(os.path.dirname(full), exist_ok=True)
        tmp = full + ".tmp"
        with open(tmp, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(text)
        os.replace(tmp, full)
        written += 1
    if old_readme != readme_text:
        with open(readme_path, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(readme_text)
    removed = 0
    for name in sorted(old):
        if name not in pictures:
            os.remove(os.path.join(OUT_DIR, *name.split("/")) + ".svg")
            removed += 1
    total = sum(len(t.encode("utf-8")) for t in pictures.values())
    print("%d pictures (%d written, %d removed), %.2f MB" % (len(pictures), written, removed, total / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main())
