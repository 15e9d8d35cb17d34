/*
 * Builds the achievements and leaderboards popups in code and opens them by name through
 * PopupManager. RegisterRecordScreens puts the two builder functions into the engine's prefab
 * table and installs the opener that sends a request to one popup or the other. The achievements
 * list is filled once, while its popup is built. The leaderboards popup is built without rows and
 * gets them from ShowBoard, which the tabs and OpenLeaderboardsPopup both call. Saved runs and
 * unlock dates come from InstalledRecords, where null is treated as having no records, while the
 * daily board reads DailyRecords.
 */
#include "menus/records/RecordsPopups.h"

#include <fmt/format.h>

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "run/DailyRecords.h"
#include "services/LocalRecords.h"
#include "services/RecordScreens.h"
#include "services/ServiceSettings.h"
#include "ui/Buttons.h"
#include "ui/Panels.h"
#include "ui/Tabs.h"
#include "ui/Widgets.h"

namespace qb {

namespace {

using engine::GameObject;
using engine::Vec2;
using ui::Face;

constexpr Vec2 kRecordsWindowSize{960, 1500};

std::string RecordText(std::string_view key, std::string_view fallback) {
  return TextManager::Instance().TextOr(key, fallback);
}

// Replaces the first occurrence of the mark and returns the text unchanged when the mark is
// absent, so a translation may leave it out. Two values take two nested calls with different
// marks: "{0} of {1} unlocked" with 3 and 5 becomes "3 of {1} unlocked", then "3 of 5 unlocked".
std::string RecordsArg(std::string text, const std::string& value, std::string_view mark = "{0}") {
  const auto at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

void CloseRecordsPopup(engine::Component& popup) {
  SoundManager::Play(SoundManager::FX::FX_ButtonClick);
  // With a PopupManager the popup is closed through it, so the manager takes part in the closing.
  // Without one the popup's object is destroyed directly, and the button still works.
  if (PopupManager* popups = PopupManager::Instance())
    popups->ClosePopup(&popup.gameObject());
  else
    GameObject::Destroy(&popup.gameObject());
}

/// The popup's root, dim, window, title and close button; returns the window.
template <class C>
GameObject* RecordsWindow(GameObject* parent, const char* name, std::string title, C*& popup) {
  // The builders hand back window->parent() as the finished popup, so the window has to stay a
  // direct child of this root.
  auto* root = ui::Fill(name, parent);
  ui::Blocker("Dim", root, ui::kDim);
  popup = root->AddComponent<C>();
  GameObject* window = ui::Window(root, kRecordsWindowSize, 600);
  // Relies on ui::Window having made a child at Header/Title; the test covers just the label
  // component on it.
  if (auto* label = window->FindChild("Header/Title")->GetComponent<engine::Label>()) label->SetText(std::move(title));
  // The popup parameter is a reference to a local variable of the builder, which is gone by the
  // time the button is clicked. The lambda therefore captures this copy of the pointer.
  C* p = popup;
  // Positions count from the window's centre. For 960 x 1500 the button's centre is at (440, 700),
  // and being 120 wide it sticks out 20 past the right edge and 10 past the top.
  ui::RoundButton("CloseButton", window, Face::Red, ui::art::Icon("Close"),
                  {{kRecordsWindowSize.x / 2 - 40, kRecordsWindowSize.y / 2 - 50}, {120, 120}},
                  [p] { p->OnClickClose(); });
  return window;
}

/// The line under the list that says a damaged records file was kept aside (only when one was).
void RecordsDamagedNote(GameObject* window, const LocalRecords* records) {
  // Both cases without a note end here: no records installed, or records that have no damaged
  // copy. Past this line DamagedCopy() can be dereferenced.
  if (!records || !records->DamagedCopy()) return;
  ui::Text("Damaged", window,
           RecordsArg(RecordText("RecordsDamaged", "The records file could not be read. It was kept as {0}."),
                      records->DamagedCopy()->filename().string()),
           {{0, -kRecordsWindowSize.y / 2 + 60}, {860, 80}}, {.size = 30, .color = ui::kGold, .fitMin = 20});
}

// A run without a stored mode shows "-". The default branch gives the boss name to whatever value
// is not listed above it, so a new mode needs its own case here.
std::string RecordsModeName(const LocalRecords::Run& run) {
  if (!run.mode) return "-";
  switch (*run.mode) {
    case ModeType::Normal:
      return RecordText("RecordsModeNormal", "Normal");
    case ModeType::Item:
      return RecordText("RecordsModeItem", "Item");
    case ModeType::Daily:
      return RecordText("RecordsModeDaily", "Daily");
    default:
      return RecordText("RecordsModeBoss", "Boss");
  }
}

// A negative value stands for nothing to show: -1 gives "-", while 0 is printed as "0".
std::string RecordsNumber(std::int64_t value) { return value < 0 ? std::string("-") : fmt::format("{}", value); }

// ---- achievements ----------------------------------------------------------------------------------

GameObject* BuildAchievementsPopup(GameObject* parent) {
  AchievementsPopup* popup = nullptr;
  GameObject* window =
      RecordsWindow(parent, AchievementsPopup::kPopupName, RecordText("AchievementsTitle", "Achievements"), popup);
  const LocalRecords* records = InstalledRecords();
  const float top = kRecordsWindowSize.y / 2;
  int unlocked = 0;
  // Counts over the game's own list and not over the records, so an id that the list lacks cannot
  // push the first number above the total.
  for (const AchievementEntry& a : GameAchievements())
    if (records && records->UnlockedAt(a.id)) ++unlocked;
  ui::Text("Summary", window,
           RecordsArg(RecordsArg(RecordText("AchievementsSummary", "{0} of {1} unlocked"), std::to_string(unlocked)),
                      std::to_string(GameAchievements().size()), "{1}"),
           {{0, top - 170}, {760, 70}}, {.size = 40, .color = ui::kTextSoft, .wrap = false, .fitMin = 26});

  ui::Well("ListWell", window, {{0, -60}, {880, 1160}});
  ui::ListView* list = ui::List("Achievements", window, {{0, -60}, {840, 1130}}, 210, 14);
  for (const AchievementEntry& a : GameAchievements()) {
    // This one optional date decides the look of the whole row: plate opacity, icon, colours and
    // state text. It is empty both for a locked achievement and when no records are installed.
    const auto date = records ? records->UnlockedAt(a.id) : std::nullopt;
    GameObject* row = list->AddRow(std::string(a.id));
    // Row content is placed from the row's top left corner with y going down as negative, so (420,
    // -105) is the middle of an 840 x 210 row.
    auto* plate = ui::Sliced("Plate", row, ui::art::Row, {{420, -105}, {840, 210}, ui::kTopLeft}, 30);
    if (!date) plate->SetAlpha(0.55f);
    auto* icon =
        ui::Image("Icon", row, ui::art::Icon(date ? "Trophy" : "Lock"), {{95, -105}, {120, 120}, ui::kTopLeft});
    icon->SetColor(date ? ui::kGold : ui::kTextDim);
    const std::string key(a.key);
    // A missing name text falls back to the key itself, such as "TenSmallFish", which keeps the
    // row recognisable. A missing description falls back to an empty line.
    ui::Text("Name", row, RecordText("Achievement" + key + "Name", key), {{400, -60}, {440, 64}, ui::kTopLeft},
             {.size = 42,
              .color = date ? ui::kGold : ui::kText,
              .bold = true,
              .align = engine::TextAnchor::MiddleLeft,
              .wrap = false,
              .fitMin = 26});
    ui::Text("Text", row, RecordText("Achievement" + key + "Text", ""), {{400, -140}, {440, 100}, ui::kTopLeft},
             {.size = 30, .color = ui::kTextSoft, .align = engine::TextAnchor::MiddleLeft, .fitMin = 20});
    // Keeps the first ten characters of the date text, where the leaderboards keep sixteen.
    // Cutting from position 0 is valid for a shorter text too, which then stays whole.
    const std::string state =
        date ? RecordsArg(RecordText("AchievementUnlocked", "Unlocked\n{0}"), date->ToText().substr(0, 10))
             : RecordText("AchievementLocked", "Locked");
    ui::Text("State", row, state, {{725, -105}, {210, 150}, ui::kTopLeft},
             {.size = 32, .color = date ? ui::kWhite : ui::kTextDim, .bold = static_cast<bool>(date), .fitMin = 20});
  }
  RecordsDamagedNote(window, records);
  return window->parent();
}

// ---- leaderboards ----------------------------------------------------------------------------------

struct RecordsColumn {
  const char* name;
  const char* key;
  const char* fallback;
  float x;  // centre, from the row's left edge
  float width;
};
// The order is tied to the values array in ShowBoard, which is indexed by the same column number.
// The highlighting there also counts on Score being 1, Turn 2 and Date 4.
constexpr RecordsColumn kRecordsColumns[] = {
    {"Rank", "RecordsRank", "#", 60, 90},      {"Score", "RecordsScore", "Score", 210, 190},
    {"Turn", "RecordsTurn", "Turn", 370, 120}, {"Mode", "RecordsMode", "Mode", 515, 150},
    {"Date", "RecordsDate", "Date", 728, 236},
};

// The daily board: one row per day played on this machine, the newest first.
constexpr RecordsColumn kDailyColumns[] = {
    {"Date", "RecordsDate", "Date", 150, 270},
    {"Score", "RecordsScore", "Score", 390, 190},
    {"Turn", "RecordsTurn", "Turn", 560, 130},
    {"Practice", "RecordsPractice", "Practice", 740, 200},
};

// Rebuilds the headings for the given board, since the daily board has other columns than the two
// run boards.
void RecordsColumns(GameObject* window, int board) {
  if (GameObject* old = window->FindChild("Columns")) {
    // Switched off before Destroy so that the old headings do not show beside the new ones, even
    // if the object outlives this call.
    old->SetActive(false);
    GameObject::Destroy(old);
  }
  GameObject* columns = ui::Node("Columns", window, {{0, kRecordsWindowSize.y / 2 - 300}, {860, 60}});
  const auto add = [&](const RecordsColumn& c) {
    ui::Text(c.name, columns, RecordText(c.key, c.fallback), {{c.x, -30}, {c.width, 56}, ui::kTopLeft},
             {.size = 32, .color = ui::kCaption, .bold = true, .wrap = false, .fitMin = 20});
  };
  if (board == LeaderboardsPopup::DAILY_BOARD)
    for (const RecordsColumn& c : kDailyColumns) add(c);
  else
    for (const RecordsColumn& c : kRecordsColumns) add(c);
}

void DailyRows(ui::ListView* list) {
  const std::vector<DailyRecords::Day> days = DailyRecords::Instance().Days();
  for (std::size_t i = 0; i < days.size() && i < static_cast<std::size_t>(LeaderboardsPopup::MAX_ROWS); ++i) {
    const DailyRecords::Day& day = days[i];
    GameObject* row = list->AddRow("Day_" + day.date);
    auto* plate = ui::Sliced("Plate", row, ui::art::Row, {{430, -50}, {860, 100}, ui::kTopLeft}, 30);
    // Only the first row, the newest day, keeps a fully opaque plate.
    if (i > 0) plate->SetAlpha(0.7f);
    const std::string values[] = {day.date, std::to_string(day.score), std::to_string(day.turn),
                                  std::to_string(day.practice)};
    // The values above must have one entry for each of kDailyColumns, in the same order, because c
    // indexes both. Column 1, the score, is the gold and bold one.
    for (std::size_t c = 0; c < std::size(kDailyColumns); ++c) {
      const RecordsColumn& col = kDailyColumns[c];
      ui::Text(col.name, row, values[c], {{col.x, -50}, {col.width, 70}, ui::kTopLeft},
               {.size = c == 0 ? 32.0f : 38.0f,
                .color = c == 1 ? ui::kGold : ui::kWhite,
                .bold = c == 1,
                .wrap = false,
                .fitMin = 18});
    }
  }
}

GameObject* BuildLeaderboardsPopup(GameObject* parent) {
  LeaderboardsPopup* popup = nullptr;
  GameObject* window =
      RecordsWindow(parent, LeaderboardsPopup::kPopupName, RecordText("LeaderboardsTitle", "Leaderboards"), popup);
  // Stored before the tabs exist, because ShowBoard returns at once while this id does not lead to
  // a live window.
  popup->Window = window->id();
  const float top = kRecordsWindowSize.y / 2;
  LeaderboardsPopup* p = popup;
  // The tab index is passed on as the board number, so the order of the titles has to match: 0
  // best score, 1 best turn, 2 DAILY_BOARD.
  ui::Tabs("Tabs", window, {{0, top - 190}, {760, 110}},
           {RecordText("LeaderboardBestScore", "Best Score"), RecordText("LeaderboardBestTurn", "Best Turn"),
            RecordText("LeaderboardDaily", "Daily")},
           40, [p](int index) { p->ShowBoard(index); });
  // A first set of headings until ShowBoard replaces it. The component's board number is still -1
  // here, so a later ShowBoard(0) is not skipped as a repeat.
  RecordsColumns(window, 0);
  ui::Well("ListWell", window, {{0, -120}, {900, 1060}});
  popup->Empty = ui::Text("Empty", window, RecordText("RecordsEmpty", "No runs yet.\nPlay one and it shows here!"),
                          {{0, -120}, {760, 200}}, {.size = 42, .color = ui::kTextSoft, .fitMin = 26})
                     ->gameObject()
                     .id();
  RecordsDamagedNote(window, InstalledRecords());
  return window->parent();
}

}  // namespace

void AchievementsPopup::OnClickClose() { CloseRecordsPopup(*this); }

void LeaderboardsPopup::OnClickClose() { CloseRecordsPopup(*this); }

// Switches the popup to a board by replacing the headings and the list and setting the empty
// message. Asking for the board already shown does nothing, so it does not reload the rows.
void LeaderboardsPopup::ShowBoard(int board) {
  GameObject* window = engine::Live(Window);
  if (!window || board == _board) return;
  // Set before Select below. If selecting the tab calls back into ShowBoard with the same number,
  // that nested call ends at the test above and the list is not built twice.
  _board = board;
  if (GameObject* tabs = window->FindChild("Tabs"))
    if (auto* group = tabs->GetComponent<ui::TabGroup>(); group && group->selected() != board) group->Select(board);
  // A fresh list each time: the rows are few.
  if (GameObject* old = window->FindChild("Runs")) {
    old->SetActive(false);
    GameObject::Destroy(old);
  }
  RecordsColumns(window, board);
  if (board == DAILY_BOARD) {
    const bool none = DailyRecords::Instance().Days().empty();
    engine::SetActive(Empty, none);
    if (auto* empty = engine::Live(Empty) ? engine::Live(Empty)->GetComponent<engine::Label>() : nullptr)
      empty->SetText(RecordText("DailyEmpty", "No daily runs yet.\nToday's board is waiting!"));
    DailyRows(ui::List("Runs", window, {{0, -120}, {860, 1030}}, 100, 8));
    return;
  }
  // The message is shared by the boards, so its text is set again here in case the daily board
  // left its own wording in it.
  if (auto* empty = engine::Live(Empty) ? engine::Live(Empty)->GetComponent<engine::Label>() : nullptr)
    empty->SetText(RecordText("RecordsEmpty", "No runs yet.\nPlay one and it shows here!"));
  const LocalRecords* records = InstalledRecords();
  // The daily board has returned already, so any number other than 1 means best score here.
  const std::string_view id = board == 1 ? ServiceSettings::LeaderboardBestTurn : ServiceSettings::LeaderboardBestScore;
  const std::vector<LocalRecords::Run> runs = records ? records->Board(id) : std::vector<LocalRecords::Run>{};
  engine::SetActive(Empty, runs.empty());
  ui::ListView* list = ui::List("Runs", window, {{0, -120}, {860, 1030}}, 100, 8);
  // The rank shown is simply the position plus one, so it depends on the order in which Board
  // returns the runs. Rows stop at MAX_ROWS.
  for (std::size_t i = 0; i < runs.size() && i < static_cast<std::size_t>(MAX_ROWS); ++i) {
    const LocalRecords::Run& run = runs[i];
    GameObject* row = list->AddRow(fmt::format("Run_{}", i + 1));
    auto* plate = ui::Sliced("Plate", row, ui::art::Row, {{430, -50}, {860, 100}, ui::kTopLeft}, 30);
    if (i >= 3) plate->SetAlpha(0.7f);
    const std::string values[] = {std::to_string(i + 1), RecordsNumber(run.score), RecordsNumber(run.turn),
                                  RecordsModeName(run), run.date.ToText().substr(0, 16)};
    for (std::size_t c = 0; c < std::size(kRecordsColumns); ++c) {
      const RecordsColumn& col = kRecordsColumns[c];
      // Marks the column the board is sorted by: Score on board 0, Turn on board 1. The ranks of
      // the first three rows are gold as well.
      const bool ranked = (board == 0 && c == 1) || (board == 1 && c == 2);
      ui::Text(col.name, row, values[c], {{col.x, -50}, {col.width, 70}, ui::kTopLeft},
               {.size = c == 4 ? 28.0f : 38.0f,
                .color = ranked || (c == 0 && i < 3) ? ui::kGold : ui::kWhite,
                .bold = ranked || c == 0,
                .wrap = false,
                .fitMin = 18});
    }
  }
}

const std::vector<AchievementEntry>& GameAchievements() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // The entries are string_views and own no text, so the ids must refer to strings that live as
  // long.
  static const std::vector<AchievementEntry> entries = {
      {ServiceSettings::AchievementTenSmallFish, "TenSmallFish"},
      {ServiceSettings::AchievementTenMediumFish, "TenMediumFish"},
      {ServiceSettings::AchievementTenLargeFish, "TenLargeFish"},
      {ServiceSettings::AchievementFirstLittleDragon, "FirstLittleDragon"},
      {ServiceSettings::AchievementFirstDragon, "FirstDragon"},
  };
  return entries;
}

void RegisterRecordScreens() {
  auto& prefabs = engine::Engine::Get().prefabs();
  const std::string achievements = PopupManager::TemplatePath(AchievementsPopup::kPopupName);
  const std::string leaderboards = PopupManager::TemplatePath(LeaderboardsPopup::kPopupName);
  // A template already registered under the path is left in place, so calling this function again
  // does not register it twice. The opener below is set on each call.
  if (!prefabs.Has(achievements)) prefabs.Register(achievements, BuildAchievementsPopup);
  if (!prefabs.Has(leaderboards)) prefabs.Register(leaderboards, BuildLeaderboardsPopup);
  RecordScreens::SetOpener([](RecordScreens::Kind kind, std::string_view board) {
    return kind == RecordScreens::Kind::Achievements ? OpenAchievementsPopup() : OpenLeaderboardsPopup(board);
  });
}

bool OpenAchievementsPopup() {
  PopupManager* popups = PopupManager::Instance();
  return popups && popups->ShowNamedPopup(AchievementsPopup::kPopupName);
}

// A newly built popup has no rows, so the board is chosen right after showing it. An empty or
// unknown id opens best score. A missing manager, popup or component gives false.
bool OpenLeaderboardsPopup(std::string_view board) {
  PopupManager* popups = PopupManager::Instance();
  GameObject* popup = popups ? popups->ShowNamedPopup(LeaderboardsPopup::kPopupName) : nullptr;
  auto* boards = popup ? popup->GetComponent<LeaderboardsPopup>() : nullptr;
  if (!boards) return false;
  boards->ShowBoard(board == LeaderboardsPopup::DAILY_BOARD_ID      ? LeaderboardsPopup::DAILY_BOARD
                    : board == ServiceSettings::LeaderboardBestTurn ? 1
                                                                    : 0);
  return true;
}

}  // namespace qb
