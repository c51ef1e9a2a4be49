#pragma once

#include <QString>
#include <QPainter>
