#pragma once
// The user guide window "guide": a read-only, scrolling text for forecasters
// (resources/user_guide.html) and a Close button. It deletes itself when closed.

#include <QWidget>

namespace ventolux {

class UserGuideWindow : public QWidget {
    Q_OBJECT
public:
    explicit UserGuideWindow(QWidget* parent = nullptr);
};

}  // namespace ventolux
