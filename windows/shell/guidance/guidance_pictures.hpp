#pragma once
// The pictures of the guidance windows, drawn at their own size.

#include <QImage>

namespace ventolux::guidance {

QImage tornadoShearPicture();       // 412 x 309: tornado events against shear and helicity
QImage brnPicture();                // 412 x 309: BRN ranges of observed storms
QImage ehiPicture();                // 412 x 309: helicity against CAPE with EHI curves
QImage mesocyclonePicture();        // 537 x 412: Qmax against helicity / minimum wind
QImage stormRelativeWindPicture();  // 495 x 359: scanned surface and 500 mb storm-relative winds

}  // namespace ventolux::guidance
