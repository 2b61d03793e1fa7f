#pragma once

// The states of the screen gallery. The gallery's own states are listed in screen_gallery.cpp;
// each screen can add its states from a file of its own, tools/gallery_<name>.cpp:
//
//   static const GalleryRegistration homeStates({
//       {"home-feed", galleryPhoneSize(), [](SleepDiaryApp& app) { ... }},
//   });
//
// Every state is drawn in all three languages, each in a fresh window on the same sample store.

#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace velmoria {

class SleepDiaryApp;

struct GalleryState {
    QString name;
    QSize size;
    std::function<void(SleepDiaryApp&)> show;
};

// The program's window size.
QSize galleryPhoneSize();

// States added by the screens' gallery files, in the order the files registered them.
std::vector<GalleryState>& registeredGalleryStates();

struct GalleryRegistration {
    explicit GalleryRegistration(std::vector<GalleryState> states);
};

}  // namespace velmoria
