#pragma once

#include "core/link/registry/mivo_section.h"

#include <QWidget>

// The head of one section of the apps page: the section's emoji, its title and a pill with the
// number of applications under it, and its description below.
class MivoSectionHeader : public QWidget {
    Q_OBJECT
public:
    MivoSectionHeader(const MivoSection &section, int count, QWidget *parent = nullptr);
};
