#pragma once
// The language screen of the game scene: a full-screen panel with one button per language of the
// text data, each captioned with its language's own name in its own script, three to a row, a
// title and a close button. Closing it after it was opened from the main screen brings the main
// screen back.
#include <string>

namespace Platform {
class Engine;
class Object;
}  // namespace Platform

namespace Trelvik::Pindrift {

class CanvasManager;
class TransManager;

// Builds the screen under canvas (call after the main screen, so it is drawn over it).
TransManager& ComposeLanguageScreen(Platform::Engine& engine, Platform::Object& canvas, CanvasManager& menu);

// What the main screen's language button does: hide the menu, show the screen, come back to it.
void OpenLanguageScreenFromMenu();

// Chooses the language called name as a press on its button would (the --lang option).
void ChooseLanguage(const std::string& name);

}  // namespace Trelvik::Pindrift
