#include "fieldpaint.h"

#include "canvas.h"
#include "gamestate.h"

void paintField(Canvas &canvas, QColor background, const ImageList &images)
{
    canvas.setBrushColor(background);
    canvas.FillRect(20, 120, 660, 632);
    canvas.setPen(Qt::black, 5);
    canvas.MoveTo(84, 120);
    canvas.LineTo(596, 120);
    canvas.LineTo(596, 632);
    canvas.LineTo(84, 632);
    canvas.LineTo(84, 120);
    for (int i = 1; i <= 7; ++i) {
        canvas.MoveTo(84, 120 + 64 * i);
        canvas.LineTo(596, 120 + 64 * i);
    }
    for (int j = 1; j <= 7; ++j) {
        canvas.MoveTo(84 + 64 * j, 120);
        canvas.LineTo(84 + 64 * j, 632);
    }
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            if (board[row][column].kind >= 0)
                canvas.draw(images, board[row][column].kind, squareX(column), squareY(row));
}
