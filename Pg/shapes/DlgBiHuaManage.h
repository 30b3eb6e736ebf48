#pragma once
// The stroke-order manager: the strokes of a character one per cell; the author clicks them in
// the right writing order and saves that order into the dictionary's working copy.

#include "Pg/shapes/ChineseStroke.h"
#include "platform/ui/Dialog.h"

class CDlgBiHuaManage : public CDialog {
public:
    static constexpr int kCells = kStrokeMaxStrokes;

    explicit CDlgBiHuaManage(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    CChineseStroke& Stroke() { return m_stroke; }
    int GetPickedCount() const { return m_nPicked; }
    const LONG* GetNewOrder() const { return m_arrOrder; }
    const RECT& GetCell(int k) const { return m_arrCells[k]; }

    // What the mouse does, in client coordinates.
    void PickAt(POINT pt);
    void TakeBack();
    void ResetOrder();
    // Saves a complete order; a failed save says so and keeps the picked order.
    BOOL OnSave();
    void SelectCharacter(int nItem);

protected:
    // The stroke operations: the program's own stroke object and dictionary by default.
    virtual void LoadCharacter(WORD wCode) { (void)m_stroke.SetCharacter(wCode); }
    virtual WORD CurrentCharacter() const { return m_stroke.GetCharacter(); }
    virtual int StrokeCount() const { return m_stroke.GetStrokeCount(); }
    // 1 when the order of all strokes was stored.
    virtual int StoreOrder(const LONG* pOrder) { return m_stroke.SaveCharStrokes(pOrder); }
    // Strokes nFirst .. nLast in one colour.
    virtual void DrawStrokes(CDC* pDC, const RECT& rc, int nFirst, int nLast, COLORREF cr) const;

    void OnPaint();
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnSaveClicked() { (void)OnSave(); }
    void OnCharacterChanged();

private:
    void LayOutCells();
    // Save is on while the order is complete and the character has strokes to save.
    void UpdateSaveButton();
    void PaintFrame(CDC* pDC, const RECT& rc, COLORREF crFace);

    CChineseStroke m_stroke;
    RECT m_arrAreas[4] = {};
    RECT m_arrCells[2 * kCells] = {};
    LONG m_arrPicked[kCells] = {};
    LONG m_arrOrder[kCells] = {};
    int m_nPicked = 0;

    DECLARE_MESSAGE_MAP()
};

// Runs the manager modally without a parent.
void RunStrokeOrderManager();
