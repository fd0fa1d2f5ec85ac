/*
 * Builds one small settings screen and two extra canvases, then compares everything printed for
 * the engine with a single literal. The match is exact, so indentation, order, number format and
 * omissions are checked together, and a change to the output format has to be mirrored in the
 * expected string.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTreePrinter.h"

namespace engine {
namespace {

using testing_ui::UiWorld;

TEST(UiTreePrinter, ListsWhatASmallScreenShows) {
    UiWorld world;
    GameObject& screen = CreateStretchedUiObject(world.root(), "SettingsScreen").gameObject();
    CreateUiObject(screen, "Title").gameObject().AddComponent<Text>("Settings");
    GameObject& sound = CreateUiObject(screen, "Sound").gameObject();
    // Toggles start on, so switching this one off makes the printed state differ from the default.
    sound.AddComponent<Toggle>().SetIsOnWithoutNotify(false);
    GameObject& energy = CreateUiObject(screen, "Energy").gameObject();
    Image& bar = energy.AddComponent<Image>("energy_bar");
    bar.SetType(ImageType::Filled);
    // The fill part is printed for this Filled image; the Close image below keeps its default type
    // and prints none.
    bar.SetFillAmount(0.4f);
    GameObject& close = CreateUiObject(screen, "Close").gameObject();
    close.AddComponent<Image>();
    close.AddComponent<Button>();
    // The quotes inside the label come out with a backslash before each, so the end of the quoted
    // text stays recognisable.
    CreateUiObject(close, "Label").gameObject().AddComponent<Text>("Close \"now\"");
    GameObject& buy = CreateUiObject(screen, "Buy").gameObject();
    buy.AddComponent<Button>().SetInteractable(false);
    GameObject& hidden = CreateUiObject(screen, "Hidden").gameObject();
    hidden.AddComponent<Text>("never shown");
    hidden.SetActive(false);
    GameObject& volume = CreateUiObject(screen, "Volume").gameObject();
    volume.AddComponent<Slider>().SetValue(0.5f);
    // The slider's own flag is left alone, yet its entry reads "not interactable" too: the printed
    // state takes the group into account.
    volume.AddComponent<CanvasGroup>().SetInteractable(false);
    CreateUiObject(screen, "Name").gameObject().AddComponent<InputField>().SetText("Ann");

    Canvas& popups = CreateCanvas(world.engine, "Popups", 10);
    CreateUiObject(popups.gameObject(), "Toast").gameObject().AddComponent<Text>("Saved");
    Canvas& hiddenCanvas = CreateCanvas(world.engine, "Debug", 20);
    hiddenCanvas.gameObject().SetActive(false);

    // Each level of depth adds two spaces, and components of one object share its line. The
    // inactive "Hidden" object and the inactive "Debug" canvas leave no line at all.
    EXPECT_EQ(UiTreePrinter::Print(world.engine), "Canvas Canvas(sort 0)\n"
                                                  "  SettingsScreen\n"
                                                  "    Title Text(\"Settings\")\n"
                                                  "    Sound Toggle(off)\n"
                                                  "    Energy Image(energy_bar, fill 0.4)\n"
                                                  "    Close Image(no sprite) Button(interactable)\n"
                                                  "      Label Text(\"Close \\\"now\\\"\")\n"
                                                  "    Buy Button(not interactable)\n"
                                                  "    Volume Slider(0.5 in 0..1, not interactable) "
                                                  "CanvasGroup(alpha 1, not interactable)\n"
                                                  "    Name InputField(\"Ann\")\n"
                                                  "Popups Canvas(sort 10)\n"
                                                  "  Toast Text(\"Saved\")\n");
}

} // namespace
} // namespace engine
