#pragma once
// The program's widget style: the platform's own style, except that where that is the toolkit's
// own (Fusion, the style of a Linux desktop without a theme of its own) the frames of group boxes,
// of unfocused text fields and of buttons at rest are drawn pixel for pixel on the forms' pixel
// grid, in the same greys, rather than as antialiased rounded outlines. The main window shows
// sixteen fields, six group boxes and seven buttons at once; drawn this way their first paint
// costs a fraction of what the outlines cost.

#include <QProxyStyle>

class FormStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
