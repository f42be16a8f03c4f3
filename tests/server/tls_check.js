// SPDX-License-Identifier: GPL-3.0-or-later
// The server over TLS with a certificate made for the test: the class
// page is a secure context (the browser gives it storage and workers), a
// child's name reaches the class's score file, and the teacher's session
// cookie is Secure, HttpOnly and SameSite=Strict.
'use strict';
const { execFileSync } = require('child_process');
const path = require('path');
const { run, startClass, childPage, toMainMenu, fileBecomes, rosterOf, teacher, fail } =
  require('./server_support');

run(async (session) => {
  const { build, out, browser } = session;
  const cert = path.join(out, 'cert.pem');
  const key = path.join(out, 'key.pem');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1',
    '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', key,
    '-out', cert], { stdio: 'ignore' });
  const { room, base } = await startClass(session, `tls-cert = ${cert}\ntls-key = ${key}\n`);
  if (!base.startsWith('https://')) {
    fail(`the server listens on ${base}`);
  }
  const context = await browser.newContext({ ignoreHTTPSErrors: true });
  const web = await childPage(session, context, `${base}/c/${room.code}/`, 'child');
  if (!(await web.page.evaluate(() => window.isSecureContext))) {
    fail('the class page is not a secure context');
  }
  await toMainMenu(web, 'EVE');
  await fileBecomes(path.join(room.folder, 'ZARNIX.SCO'), (bytes) => rosterOf(bytes).includes('EVE'))
    .catch(() => fail('the name did not reach the class\'s score file'));

  const teacherPage = await context.newPage();
  await teacherPage.goto(`${base}/teacher/login`);
  await teacherPage.fill('input[name=name]', teacher.name);
  await teacherPage.fill('input[name=password]', teacher.password);
  await Promise.all([teacherPage.waitForNavigation(), teacherPage.click('button[type=submit]')]);
  const [cookie] = (await context.cookies()).filter((c) => c.name === 'zarnix_session');
  if (!cookie || !cookie.secure || !cookie.httpOnly || cookie.sameSite !== 'Strict') {
    fail(`the session cookie is ${JSON.stringify(cookie)}`);
  }
});
