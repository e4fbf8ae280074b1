#pragma once
// A file that holds several soundings (an SPC file with several blocks,
// several TEXT:LIST tables, a saved page with several stations): a small
// modal dialog lists them by station, time and the line each starts at, and
// the user picks the one to load.
//
// Object names: the dialog soundingChoice, its text soundingChoiceText, the
// list soundingChoiceList (the first sounding current), the buttons
// soundingChoiceLoad (the default: Enter loads the current one) and
// soundingChoiceCancel (or Escape). A double click on a sounding loads it.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "sounding/load.hpp"

class QWidget;

namespace ventolux {

// "OAX, 140616/1900 (line 1)"; "Sounding at line 25" when the file names
// neither; a sounding that cannot be loaded adds why ("- cannot be loaded:
// line 30: ...").
QString soundingChoiceText(const SoundingLoad& load);

// The index into `soundings` the user chose, or nullopt when the dialog was
// cancelled. sourceName names the text ("oax.txt", "The pasted text").
std::optional<std::size_t> chooseSounding(QWidget* parent, const QString& sourceName,
                                          const std::vector<SoundingLoad>& soundings);

}  // namespace ventolux
