# The layers of the program, bottom to top. Each layer is one static library built from its folders (a
# folder's sources are picked up automatically; a nested folder named by another layer belongs to that
# one). A layer may include and link the layers it names under USES and, through them, every layer below
# those; nothing else. tools/check_layers.py reads this table and fails the build on an include that runs
# up or across the layers, or on a source file in a folder no layer names.
#
# A layer may only use layers listed above it, so the table cannot hold a cycle.
#
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)

#                layer             folders                                          uses
quellbrand_layer(engine   FOLDERS engine                                   TARGET engine)
quellbrand_layer(core     FOLDERS core                                     USES engine)
# The widget kit: nodes, pictures, texts and buttons every screen is made of.
quellbrand_layer(ui       FOLDERS ui                                       USES core)
# The play screen's floor: layout, art paths, looks and brick kinds, read by the play screen and the run save.
quellbrand_layer(gameplay_floor FOLDERS gameplay/floor                     USES core)
# The boss stages' catalogue (shipped data); the profile counts the player's badges and stars against it.
quellbrand_layer(boss     FOLDERS boss                                     USES core)
quellbrand_layer(profile  FOLDERS profile                                  USES boss)
quellbrand_layer(fishport FOLDERS fishport                                 USES core)
# The run save: the state of the run being played, read by the start-up screens and the play screen.
quellbrand_layer(run      FOLDERS run                                      USES profile fishport gameplay_floor)
quellbrand_layer(services FOLDERS services                                 USES profile fishport ui)
# Windows and counters that both the menus and the play screen open (buy window, reward, diamond counter).
quellbrand_layer(ui_shared FOLDERS ui/shared                               USES services ui)
# The fishing port's screen and its panels, and the pieces of it that the main menu and the play screen
# show (the food timer, the merge slots of the fish box).
quellbrand_layer(port_screens FOLDERS fishport/screen                      USES ui_shared)
# The play screen above its floor: the pieces (aim, balls, bricks, board, effects, walls, hints, items,
# input), the turn cycle that drives them, the HUD and its windows, and on top the assembler that builds the
# scene from all of them.
quellbrand_layer(gameplay_pieces
                 FOLDERS gameplay/aim gameplay/balls gameplay/board gameplay/bricks gameplay/effects
                         gameplay/hints gameplay/input gameplay/items gameplay/walls
                                                                           USES gameplay_floor run services)
# The turn cycle draws the boss clear's reward with the random box of the shared windows.
quellbrand_layer(gameplay_turn  FOLDERS gameplay/control                   USES gameplay_pieces ui_shared)
quellbrand_layer(gameplay_hud   FOLDERS gameplay/hud gameplay/screens      USES gameplay_floor run port_screens)
quellbrand_layer(gameplay       FOLDERS gameplay/scene                     USES gameplay_turn gameplay_hud)
# Start-up, main menu, tutorial, shop, rewards and wallet screens, and the cloud save and load window.
quellbrand_layer(menus    FOLDERS menus                                    USES run port_screens)
# The executable's library: command line, backends, scene registration, script player, autoplay.
quellbrand_layer(app      FOLDERS app                                      TARGET quellbrand_app USES gameplay menus)

quellbrand_build_layers()
