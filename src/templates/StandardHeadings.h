#pragma once

#include <array>
#include <string_view>

class QComboBox;
class QListWidget;

// The standard macro headings the heading dialog and the macro-file wizards offer, in the order they are
// added; the sorted lists show them alphabetically without regard to case.
inline constexpr std::array<std::string_view, 56> StandardMacroHeadings = {
    "Game control",     "Communications",   "Avionics",        "Aircraft Control",     "Head Up Display",
    "Cockpit Views",    "External views",   "Smart Views",     "Options",              "Mission Planning",
    "Multiplayer",      "Movement",         "Weapons",         "Navigation",           "Engines",
    "Autopilot",        "Damage",           "ASE Controls",    "IHADS",                "TADS",
    "MFDs",             "Targeting",        "FCR",             "Systems",              "Virtual cockpit",
    "Throttle",         "Flight controls",  "Combat controls", "Lantirn",              "Countermeasures",
    "Engagement",       "Formation",        "Refuel",          "Airfield",             "AWACS",
    "Wingmen",          "Defence",          "Cameras",         "Display",              "Modes",
    "Nozzles",          "Panning controls", "Steering",        "Sonar",                "Views",
    "Radar",            "Target selection", "Scan volume",     "Electro-optical",      "Harm",
    "View modifiers",   "Additional views", "Simulation",      "Radio",                "Radio voice messaging",
    "Wingman commands",
};

// Adds the 56 headings to a sorted list, each where it belongs without regard to case, keeping what the
// list holds already, and selects its first entry.
void AddHeadingsToList(QComboBox* list);
void AddHeadingsToList(QListWidget* list);
