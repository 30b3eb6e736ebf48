/*
 * Gives each document test a new document and helpers that turn a document into file bytes and
 * open such bytes again. SetUp registers the object types before it builds m_pDoc, and TearDown
 * releases the document before it takes the registration back. Message boxes collect in the one
 * headless host, so a test reads BoxTexts after the step it is checking and before the next Open
 * clears the list.
 */
#pragma once
// A new document with its five containers, in a scratch folder, with the object types
// registered and the message boxes cleared.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Path.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/host/HeadlessHost.h"

class CDocFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registration outlives a single fixture object, so just the fixture that made it
        // undoes it in TearDown.
        if (!AreObjectTypesRegistered()) {
            RegisterObjectTypes();
            m_bRegistered = true;
        }
        CHeadlessHost::Get().ClearMessageBoxes();
        m_pDoc = NewDocData();
    }
    void TearDown() override
    {
        m_pDoc.reset();
        if (m_bRegistered)
            UnregisterObjectTypes();
    }

    std::unique_ptr<CDocData> NewDocData()
    {
        auto pData = std::make_unique<CDocData>(&m_qlDoc);
        EXPECT_TRUE(pData->InitNewDocument());
        return pData;
    }

    // Each call writes to the same saved.lmd, replacing the previous one, and returns its bytes.
    // If the file cannot be opened the result is empty.
    std::vector<BYTE> SavedImage(CDocData& doc, EmbeddedFileSave mode = EmbeddedFileSave::Every)
    {
        const CString strPath = m_scratch.Wide("saved.lmd");
        EXPECT_TRUE(SaveDocumentFile(doc, strPath, mode));
        std::FILE* pFile = std::fopen(lumora::NativePath(strPath).c_str(), "rb");
        std::vector<BYTE> bytes;
        if (pFile == nullptr)
            return bytes;
        BYTE chunk[65536];
        for (size_t n; (n = std::fread(chunk, 1, sizeof(chunk), pFile)) != 0;)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(pFile);
        return bytes;
    }

    // Opens the image into fresh document data; the texts of the boxes shown go to pBoxes.
    BOOL Open(const std::vector<BYTE>& image, std::unique_ptr<CDocData>* ppData = nullptr)
    {
        CHeadlessHost::Get().ClearMessageBoxes();
        auto pData = NewDocData();
        const BOOL bOpened = OpenDocumentImage(*pData, image.data(), static_cast<UINT>(image.size()));
        // The document is handed over even when opening failed, so the return value must be
        // checked as well.
        if (ppData != nullptr)
            *ppData = std::move(pData);
        return bOpened;
    }

    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> texts;
        for (const HeadlessMessageBox& box : CHeadlessHost::Get().GetMessageBoxes())
            texts.push_back(box.strText);
        return texts;
    }

    CScratchFolder m_scratch;
    // Each document gets this object's address, so it is declared before m_pDoc and destroyed
    // after it.
    CQLDoc m_qlDoc;
    std::unique_ptr<CDocData> m_pDoc;
    bool m_bRegistered = false;
};
