#pragma once
// The program's widget style: the platform's own style, except that where that is the toolkit's
// own (Fusion, the style of a Linux desktop without a theme of its own) the frames of group boxes,
// of unfocused text fields and of buttons at rest are drawn pixel for pixel on the forms' pixel
// grid, in the same greys, rather than as antialiased rounded outlines. The main window shows
// sixteen fields, six group boxes and seven buttons at once; drawn this way their first paint
// costs a fraction of what the outlines cost.
//
// A group box is drawn as a form's frame: its caption sits on the top border, a few pixels in
// from the left, so the border runs through the middle of the caption's line. The layouts place
// a frame's controls from its top edge with that in mind: the first row of controls starts just
// below the caption, inside the border (the toolkit's own style draws the border below the
// caption, through that first row).

#include <QProxyStyle>

class FormStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;

private:
    bool overFusion() const;
};
