/*
 * Reads a file in the layout of /proc/meminfo into one static record and shows that record as an
 * on-screen overlay. The component reads the file once when it starts; after that each update
 * redraws from the record without touching the file, and a press of the first button reads it
 * again. Because the record is shared, a getMemInfo call from elsewhere also changes what the
 * overlay shows. Drawing creates the canvas, buttons and labels on the first pass, then sets their
 * texts, font sizes and button places on every pass.
 */
#include "core/debug/meminfo.h"

#include "core/utils/text_encoding.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <system_error>

namespace ZRCore::Debug {
namespace {

bool Has(const std::string& line, const char* part)
{
    return line.find(part) != std::string::npos;
}

/// The line's first run of digits, in kilobytes, as megabytes.
int Megabytes(const std::string& line)
{
    // The lambda takes an unsigned char because std::isdigit is undefined for negative values,
    // which a plain char may hold.
    const auto first = std::find_if(line.begin(), line.end(), [](unsigned char c) { return std::isdigit(c); });
    const auto last = std::find_if(first, line.end(), [](unsigned char c) { return !std::isdigit(c); });
    if (first == last) {
        return 0;
    }
    try {
        // The division drops the remainder: "memtotal:16318412kb" gives 16318412 / 1024 = 15935. A
        // run of digits too long for stoll throws and ends as 0 below.
        return static_cast<int>(std::stoll(std::string(first, last)) / 1024);
    } catch (const std::exception&) {
        return 0; // out of the file's format
    }
}

} // namespace

bool meminfo::getMemInfo(const std::filesystem::path& file)
{
    // Clearing first means that a counter whose line is absent reads 0 instead of keeping its
    // value from the last read.
    meminf = {};
    std::error_code error;
    // The error_code overload does not throw; a query that fails counts as a file that does not
    // exist.
    if (!std::filesystem::exists(file, error)) {
        return false;
    }
    std::ifstream input(file);
    std::string line;
    while (std::getline(input, line)) {
        // Lower case and no spaces let the plain substring tests below work: "MemTotal:   2048 kB"
        // becomes "memtotal:2048kb", which yields 2.
        line = Utils::TextEncoding::ToLower(std::move(line));
        std::erase(line, ' ');
        const int value = Megabytes(line);
        if (Has(line, "memtotal")) {
            meminf.memtotal = value;
        }
        if (Has(line, "memfree")) {
            meminf.memfree = value;
        }
        if (Has(line, "memavailable")) {
            meminf.memavailable = value;
        }
        // "swapcached" contains "cached", so without the second test the swap line would overwrite
        // the page cache figure.
        if (Has(line, "cached") && !Has(line, "swapcached")) {
            meminf.memcache = value;
        }
        // The active-memory line itself: some kernels add others that end in "active" ("GPUActive").
        if (line.starts_with("active") && !Has(line, "(")) {
            meminf.active = value;
        }
        // The bracket test leaves out the partial lines such as "Inactive(anon)", which would
        // otherwise replace the total.
        if (Has(line, "inactive") && !Has(line, "(")) {
            meminf.inactive = value;
        }
        if (Has(line, "swapcached")) {
            meminf.swapcached = value;
        }
        if (Has(line, "swaptotal")) {
            meminf.swaptotal = value;
        }
        if (Has(line, "swapfree")) {
            meminf.swapfree = value;
        }
    }
    return true;
}

// Leaves the record alone, so the overlay's numbers do not move until getMemInfo runs again.
void meminfo::gc_Collect()
{
    ::malloc_trim(0);
}

namespace {

/// Places a rectangle by its top-left corner in screen pixels, as the overlay's layout counts.
void Place(Engine::GameObject& object, Engine::Rect place)
{
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        rect = object.AddComponent<Engine::RectTransform>();
    }
    // Anchor and pivot both sit at the parent's top-left corner, where y grows upwards. The
    // caller's y counts downwards, hence the minus sign: y = 60 becomes -60.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition({place.x, -place.y});
    rect->SetSizeDelta({place.width, place.height});
}

} // namespace

void test::Describe(Engine::Schema<test>& schema)
{
    schema.Field("isMobile", &test::isMobile).Field("bx", &test::bx).Field("by", &test::by);
}

void test::OnStart()
{
    meminfo::getMemInfo();
    if (isMobile) {
        // On mobile these replace whatever the scene set for bx and by; otherwise the scene's
        // values stand.
        bx = 100;
        by = 35;
    }
    Draw();
}

void test::OnUpdate()
{
    if (Engine::Input::GetBackDown()) {
        Engine::World::RequestQuit();
    }
    Draw();
}

Engine::Text& test::AddText(Engine::GameObject& parent, const std::string& name, Engine::Rect place)
{
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    auto* text = object->AddComponent<Engine::Text>();
    // The label covers its button, so it must not catch the press meant for the button.
    text->SetRaycastTarget(false);
    // The counters carry colour tags, which would show up as plain text without this.
    text->SetRichText(true);
    Place(*object, place);
    return *text;
}

void test::AddButton(const std::string& label, Engine::Rect place, std::function<void()> pressed)
{
    Engine::GameObject* object = Engine::GameObject::Create(label, m_canvas.Get());
    m_buttons.emplace_back(object);
    object->AddComponent<Engine::UiImage>()->SetColor({0.25f, 0.25f, 0.3f, 0.9f});
    object->AddComponent<Engine::Button>()->GetOnClick().AddListener(std::move(pressed));
    Place(*object, place);
    Engine::Text& text = AddText(*object, "Label", {0, 0, place.width, place.height});
    text.SetText(label);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    // m_buttons and m_buttonTexts grow together, and Draw uses one index for both and for
    // buttonPlaces, so the order of AddButton calls must match the order of the places.
    m_buttonTexts.emplace_back(&text);
}

// Screen size is read anew on each call, so the buttons follow a resize or a rotation.
void test::Draw()
{
    const float height = static_cast<float>(Engine::Screen::GetHeight());
    const float fontSize = isMobile ? 35.0f : 22.0f;
    // The by terms cancel out, so the buttons end 10 pixels above the bottom edge. At height 1080
    // with by = 0 they span 1030 to 1070; with by = 35 they span 995 to 1070. With bx = 100 the
    // first button covers x from 10 to 290 and the second starts at 315.
    const float buttonY = height - static_cast<float>(by) - 50;
    const auto buttonHeight = static_cast<float>(by + 40);
    const Engine::Rect buttonPlaces[] = {
        {10, buttonY, static_cast<float>(bx + 180), buttonHeight},
        {0.15f * static_cast<float>(bx) + static_cast<float>(bx) + 200, buttonY, static_cast<float>(bx + 200),
         buttonHeight},
    };
    if (!m_canvas) {
        Engine::GameObject* object = Engine::GameObject::Create("MemInfoOverlay", &GetGameObject());
        auto* canvas = object->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::CanvasRenderMode::ScreenOverlay);
        canvas->SetScaleFactor(1); // a canvas unit is a pixel
        canvas->SetSortOrder(1000);
        m_canvas = object;
        AddButton("Get MemInfo", buttonPlaces[0], [] { meminfo::getMemInfo(); });
        AddButton("Native Gc Collect", buttonPlaces[1], [] { meminfo::gc_Collect(); });
        // Ten lines: the nine counters listed below and the total. A new counter needs one more
        // label here, or the total loses its line.
        for (int line = 0; line < 10; ++line) {
            Engine::Text& label = AddText(*object, "Counter", {50, 10 + 50.0f * static_cast<float>(line), 450, 40});
            label.SetAlignment(Engine::TextAnchor::MiddleLeft);
            label.SetOutline(Engine::BLACK, 2); // readable over whatever the scene shows
            m_labels.emplace_back(&label);
        }
    }
    const MemInfoRecord& m = meminfo::meminf;
    const std::pair<const char*, int> counters[] = {
        {"memtotal: \t", m.memtotal},     {"memfree: \t\t", m.memfree},   {"memavailable: \t", m.memavailable},
        {"active: \t\t", m.active},       {"inactive: \t\t", m.inactive}, {"memcache: \t", m.memcache},
        {"swapcached: \t", m.swapcached}, {"swaptotal: \t", m.swaptotal}, {"swapfree: \t", m.swapfree},
    };
    for (std::size_t line = 0; line < m_labels.size(); ++line) {
        Engine::Text* label = m_labels[line].Get();
        if (label == nullptr) {
            continue;
        }
        label->SetFontSize(fontSize);
        if (line < std::size(counters)) {
            label->SetText(std::string(counters[line].first) + std::string(CYAN) +
                           std::to_string(counters[line].second) + std::string(END_COLOUR));
        } else {
            // The line after the last counter shows free plus cached memory: 500 and 1200 give
            // 1700.
            label->SetText("Total Free: \t" + std::string(LIME) + std::to_string(m.memfree + m.memcache) +
                           std::string(END_COLOUR));
        }
    }
    for (std::size_t button = 0; button < m_buttons.size(); ++button) {
        if (Engine::GameObject* object = m_buttons[button].Get()) {
            Place(*object, buttonPlaces[button]);
        }
        if (Engine::Text* text = m_buttonTexts[button].Get()) {
            text->SetFontSize(fontSize);
            // Coordinates are relative to the button, so the label starts at 0, 0 and takes the
            // button's size.
            Place(text->GetGameObject(), {0, 0, buttonPlaces[button].width, buttonPlaces[button].height});
        }
    }
}

} // namespace ZRCore::Debug
